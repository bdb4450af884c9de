// NonPoolableVisualEffect: an effect made for one use and destroyed when it completes. When its
// object goes (by Complete or otherwise) a key frame that never fired is reported first, then the
// completion. Inside a kept tree (SceneObject::InsideKeptTree) completing switches the object off
// and reports the same at once, so that the tree keeps its shape.
#pragma once

#include "engine/core/event.h"
#include "framework/services/visual_effects/visual_effect_base.h"

namespace corvant::plinth::services::visual_effects {

class NonPoolableVisualEffect : public VisualEffectBase {
  public:
    void AddCompleteListener(VfxCallback callback) override;
    void AddKeyframeListener(VfxCallback callback) override;
    void Run() override { OnRun(); }
    // Destroys the effect's object (at the end of the frame); inside a kept tree, switches it off.
    void Complete() override;

    void OnDestroy() override;

    bool FiredKeyFrame() const { return firedKeyFrame_; }

  protected:
    virtual void OnRun() = 0;
    // Calls the key-frame listeners, once per effect and only when there are some.
    void FireKeyframe();

    engine::Event<> KeyFrameCallback;
    engine::Event<> CompletionCallback;

  private:
    // Reports the key frame if it never fired, then the completion, once.
    void End();

    bool firedKeyFrame_ = false;
    bool ended_ = false;
};

}  // namespace corvant::plinth::services::visual_effects
