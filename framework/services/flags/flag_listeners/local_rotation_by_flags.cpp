/*
 * Turns an object by one tween at a time: RotateTo kills the running one before starting the next,
 * eased by the setup's curve.
 */
#include "framework/services/flags/flag_listeners/local_rotation_by_flags.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace corvant::plinth::services::flags::flag_listeners {

void LocalRotationByFlags::RotateTo(const Setup& setup) {
    tween_.Kill();
    tween_ =
        setup.Eased(engine::Tweens::LocalRotate(sceneObject(), setup.value, setup.tweenDuration));
}

}  // namespace corvant::plinth::services::flags::flag_listeners
