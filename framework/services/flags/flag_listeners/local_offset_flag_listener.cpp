/*
 * Tweens an object's local position to a destination worked out from a setup. Init stores the
 * locked destinations before the first reaction; at each switch MoveTo stops the running tween and
 * asks Destination where to go.
 */
#include "framework/services/flags/flag_listeners/local_offset_flag_listener.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace corvant::plinth::services::flags::flag_listeners {

void LocalOffsetFlagListener::Setup::Describe(engine::Fields& f) {
    f("lockPositionAtStart", lockPositionAtStart);
    f("target", target);
    DescribeTween(f);
}

void LocalOffsetFlagListener::Describe(engine::Fields& f) {
    FlagListenerBehaviour::Describe(f);
    f("raisedSetup", raisedSetup);
    f("loweredSetup", loweredSetup);
}

void LocalOffsetFlagListener::Init() {
    for (Setup* setup : {&raisedSetup, &loweredSetup})
        if (setup->lockPositionAtStart) setup->activePosition_ = Destination(*setup);
}

engine::Vec3 LocalOffsetFlagListener::Destination(const Setup& setup) const {
    // When Init calls this, activePosition_ is normally still empty, so the value is computed
    // below; later calls return the stored one.
    if (setup.lockPositionAtStart && setup.activePosition_) return *setup.activePosition_;
    if (!setup.target) return sceneObject().localPosition();
    const engine::Vec3 world = setup.target->position();
    const engine::SceneObject* parent = sceneObject().parent();
    // Under an unrotated, unscaled parent at x 10, a target at world x 12 gives local x 2. Without
    // a parent, local and world space coincide.
    return parent ? parent->InverseTransformPoint(world) : world;
}

void LocalOffsetFlagListener::MoveTo(const Setup& setup) {
    tween_.Kill();
    tween_ = setup.Eased(
        engine::Tweens::LocalMove(sceneObject(), Destination(setup), setup.tweenDuration));
}

}  // namespace corvant::plinth::services::flags::flag_listeners
