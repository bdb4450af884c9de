/*
 * Start records the local position and each LateUpdate writes it back, overriding moves made
 * earlier in the frame.
 */
#include "framework/utils/scripts/lock_transform_local_position.h"

#include "engine/core/scene_object.h"

namespace corvant::plinth::utils::scripts {

void LockTransformLocalPosition::Start() {
    pos_ = sceneObject().localPosition();
}

void LockTransformLocalPosition::LateUpdate() {
    sceneObject().SetLocalPosition(pos_);
}

}  // namespace corvant::plinth::utils::scripts
