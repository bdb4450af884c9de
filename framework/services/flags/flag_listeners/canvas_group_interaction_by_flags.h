// CanvasGroupInteractionByFlags: its object's canvas group is interactable while the flags are
// raised (mode InteractableWhileRaised) or while they are lowered (InteractableWhileLowered).
#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "framework/services/flags/internal/flag_listener_behaviour.h"

namespace engine {
class CanvasGroup;
}

namespace corvant::plinth::services::flags::flag_listeners {

class CanvasGroupInteractionByFlags : public internal::FlagListenerBehaviour {
  public:
    enum class Mode : int32_t { InteractableWhileRaised = 0, InteractableWhileLowered = 1 };
    Mode mode = Mode::InteractableWhileLowered;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    engine::CanvasGroup* cg() const { return cg_.Get(); }

  protected:
    void OnRaised() override { Apply(true); }
    void OnLowered() override { Apply(false); }

  private:
    void Apply(bool raised);
    engine::Ref<engine::CanvasGroup> cg_;
};

}  // namespace corvant::plinth::services::flags::flag_listeners
