/*
 * Hands the delayed destruction to the engine once, at start, so no timer runs here and later
 * changes to wait are not picked up.
 */
#include "framework/utils/scripts/self_destruct.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::utils::scripts {

void SelfDestruct::Describe(engine::Fields& f) {
    f("wait", wait);
}

void SelfDestruct::Start() {
    sceneObject().engine().Destroy(&sceneObject(), wait);
}

}  // namespace corvant::plinth::utils::scripts
