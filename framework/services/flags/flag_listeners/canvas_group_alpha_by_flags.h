// CanvasGroupAlphaByFlags: fades its object's canvas group to one opacity while the flags are
// raised and to another while they are lowered; a new switch stops the running fade where it
// stands and fades on from there.
#pragma once

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "framework/services/flags/internal/flag_listener_behaviour.h"

namespace engine {
class CanvasGroup;
}

namespace corvant::plinth::services::flags::flag_listeners {

class CanvasGroupAlphaByFlags : public internal::FlagListenerBehaviour {
  public:
    float alphaWhenRaised = 1.0f;
    float alphaWhenLowered = 0.95f;
    float raiseTransitionTime = 0.1f;
    float lowerTransitionTime = 1.0f;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    engine::CanvasGroup* cg() const { return cg_.Get(); }

  protected:
    void OnRaised() override { FadeTo(alphaWhenRaised, raiseTransitionTime); }
    void OnLowered() override { FadeTo(alphaWhenLowered, lowerTransitionTime); }

  private:
    void FadeTo(float alpha, float duration);
    engine::Ref<engine::CanvasGroup> cg_;
    engine::Tween tween_;
};

}  // namespace corvant::plinth::services::flags::flag_listeners
