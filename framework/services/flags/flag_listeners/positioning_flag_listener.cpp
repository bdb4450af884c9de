/*
 * Tweens an object's world position to a destination built from a setup, and shifts other world
 * points as if the object already stood there. Init stores the locked destinations before the
 * first reaction; MoveTo asks Destination at each switch, while the point methods work from a
 * locked destination only.
 */
#include "framework/services/flags/flag_listeners/positioning_flag_listener.h"

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace corvant::plinth::services::flags::flag_listeners {

void PositioningFlagListener::Setup::Describe(engine::Fields& f) {
    f("lockPositionAtStart", lockPositionAtStart);
    f("target", target);
    f("localOffset", localOffset);
    f("worldOffset", worldOffset);
    DescribeTween(f);
}

void PositioningFlagListener::Describe(engine::Fields& f) {
    FlagListenerBehaviour::Describe(f);
    f("raisedSetup", raisedSetup);
    f("loweredSetup", loweredSetup);
}

void PositioningFlagListener::Init() {
    // Runs before any move of this component, so a locked setup without a target is measured from
    // the object's starting place.
    for (Setup* setup : {&raisedSetup, &loweredSetup})
        if (setup->lockPositionAtStart) setup->activePosition_ = Destination(*setup);
}

engine::Vec3 PositioningFlagListener::Destination(const Setup& setup) const {
    if (setup.lockPositionAtStart && setup.activePosition_) return *setup.activePosition_;
    // An unlocked setup without a target measures from where the object is at the switch: with
    // only a worldOffset of x 5, an object at x 2 goes to x 7.
    const engine::SceneObject& r = setup.target ? *setup.target : sceneObject();
    // The local offset is a direction: turned and scaled by the reference, not moved by it.
    const engine::Vec3 local =
        r.rotation() * engine::Vec3::Scale(r.lossyScale(), setup.localOffset);
    // For an unrotated reference at x 10 with scale 2, a localOffset of x 3 and a worldOffset of x
    // 1 give 10 + 6 + 1 = 17; the world offset is neither turned nor scaled.
    return r.position() + local + setup.worldOffset;
}

void PositioningFlagListener::MoveTo(const Setup& setup) {
    tween_.Kill();
    tween_ =
        setup.Eased(engine::Tweens::Move(sceneObject(), Destination(setup), setup.tweenDuration));
}

engine::Vec3 PositioningFlagListener::TransformPoint(const Setup& setup, engine::Vec3 p,
                                                     const char* which) const {
    if (!setup.activePosition_)
        throw engine::InvalidOperationError(std::string("PositioningFlagListener on '") +
                                            sceneObject().name() + "': the " + which +
                                            " setup has no locked position");
    // With the locked position at x 10 and the object now at x 4, a point at x 5 becomes x 11. The
    // shift is zero once the object has arrived.
    return p + (*setup.activePosition_ - sceneObject().position());
}

engine::Vec3 PositioningFlagListener::TransformPointToRaisedWorld(engine::Vec3 p) const {
    return TransformPoint(raisedSetup, p, "raised");
}

engine::Vec3 PositioningFlagListener::TransformPointToLoweredWorld(engine::Vec3 p) const {
    return TransformPoint(loweredSetup, p, "lowered");
}

}  // namespace corvant::plinth::services::flags::flag_listeners
