// BasicVisualEffect: a one-use effect built from data. Designers wire what happens when it runs
// and at each key frame; the first key frame also reaches the code's key-frame listeners.
#pragma once

#include "engine/assets/scene_event.h"
#include "framework/services/visual_effects/non_poolable_visual_effect.h"

namespace corvant::plinth::services::visual_effects {

class BasicVisualEffect : public NonPoolableVisualEffect {
  public:
    engine::SceneEvent RunTriggers;
    engine::SceneEvent KeyframeTriggers;

    // Fires the key-frame listeners (the first time) and the designer's triggers (every time).
    void OnKeyframe();
    void OnComplete() { Complete(); }
    void Verify() override {}

    void Describe(engine::Fields& f) override;

  protected:
    void OnRun() override { RunTriggers.Invoke(); }
};

}  // namespace corvant::plinth::services::visual_effects
