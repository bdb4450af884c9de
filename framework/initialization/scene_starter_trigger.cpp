#include "framework/initialization/scene_starter_trigger.h"

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::initialization {

void SceneStarterTrigger::Describe(engine::Fields& f) {
    f.Required("starter", starter);
}

void SceneStarterTrigger::Start() {
    if (!starter)
        throw engine::InvalidOperationError("the scene starter trigger on '" +
                                            sceneObject().name() + "' has no starter");
    starter->BeginStartupSequence();
}

}  // namespace corvant::plinth::initialization
