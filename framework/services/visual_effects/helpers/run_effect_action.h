// RunEffectAction: the scene-event action through which designers play an effect of the effect
// service by its id:
//   { "action": "RunEffect", "id": "piece-collected", "at": "Model" }
//   { "action": "RunEffect", "id": "door-opening", "at": "HitBox", "parent": "." }
// "at" names the object whose world position the effect starts at (else it keeps the place its
// pool or template gives it); "parent" the object it is placed under, to follow it. Without a
// parent the effect is placed under the effect service, whose object outlives scene loads: a
// pooled effect still playing when the scene reloads is never destroyed with it, and one whose
// parent is switched off mid-use would never finish and return to its pool.
#pragma once

#include <string>

#include "engine/assets/scene_event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::services::visual_effects::helpers {

class RunEffectAction final : public engine::SceneAction {
  public:
    std::string id;
    engine::Ref<engine::SceneObject> at;
    engine::Ref<engine::SceneObject> parent;

    void Describe(engine::Fields& f) override;
    // Fails when the effect service is not running or has no effect under `id`; skips the
    // effect, with a warning, when an object it names is gone.
    void Run() override;

  private:
    bool hasAt_ = false;
    bool hasParent_ = false;
};

}  // namespace corvant::plinth::services::visual_effects::helpers
