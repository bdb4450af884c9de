// BasicPoolableVisualEffect: a pooled effect built from data. Designers wire what happens when it
// is switched on for a use, when it runs and when it goes back to the pool (play particles, start
// a CompletionTimer, ...); OnKeyframe and OnComplete are for animation events and call lists.
#pragma once

#include "engine/assets/scene_event.h"
#include "framework/services/visual_effects/poolable_visual_effect.h"

namespace corvant::plinth::services::visual_effects {

class BasicPoolableVisualEffect : public PoolableVisualEffect {
  public:
    engine::SceneEvent RunTriggers;
    engine::SceneEvent ActivateTriggers;
    engine::SceneEvent DeactivateTriggers;

    void OnKeyframe() { FireKeyframe(); }
    void OnComplete() { Complete(); }
    void Verify() override {}

    void Describe(engine::Fields& f) override;

  protected:
    void OnActivate() override { ActivateTriggers.Invoke(); }
    void OnDeactivate() override { DeactivateTriggers.Invoke(); }
    void OnRun() override { RunTriggers.Invoke(); }
};

}  // namespace corvant::plinth::services::visual_effects
