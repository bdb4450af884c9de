/*
 * Builds tweens that animate a scene object's transform and registers them with the current tween
 * system. Moves, scales and rotations to a fixed end value go through Property, which wraps a
 * getter and a setter for Tweens::To and binds the result to the object; the single-axis forms
 * reach it through Axis. The relative rotation and the scale punch call CreateValue directly,
 * because their packed end value means something other than a final value of the property.
 */
#include "engine/tween/tweens.h"

#include "engine/core/scene_object.h"

namespace engine {
namespace {

// A transform property as a tween bound to its object.
template <class T, class Get, class Set>
Tween Property(SceneObject& obj, T end, float duration, Get get, Set set) {
    // The getter and setter run after this call has returned, so they hold a plain pointer. It
    // does not keep the object alive; SetTarget with the same pointer is what ties the tween to
    // it.
    SceneObject* o = &obj;
    return Tweens::To([o, get] { return get(*o); }, [o, set](T v) { set(*o, v); }, end, duration)
        .SetTarget(o);
}

// One axis of a Vec3 transform property (the local position or the scale); the other axes keep
// whatever they hold when each step is written.
template <Vec3 (SceneObject::*Get)() const, void (SceneObject::*Set)(Vec3)>
Tween Axis(SceneObject& obj, float Vec3::*axis, float to, float duration) {
    return Property(
        obj, to, duration, [axis](SceneObject& o) { return (o.*Get)().*axis; },
        [axis](SceneObject& o, float v) {
            // The whole vector is read again at every step, so tweens on different axes can
            // overlap: a y step carries along the x that another tween has just written.
            Vec3 value = (o.*Get)();
            value.*axis = v;
            (o.*Set)(value);
        });
}
constexpr auto LocalPositionAxis =
    Axis<&SceneObject::localPosition, &SceneObject::SetLocalPosition>;
constexpr auto ScaleAxis = Axis<&SceneObject::localScale, &SceneObject::SetLocalScale>;

}  // namespace

Sequence Tweens::NewSequence() {
    return Sequence(TweenSystem::Current().CreateSequence());
}

Tween Tweens::Move(SceneObject& obj, Vec3 to, float duration) {
    return Property(
        obj, to, duration, [](SceneObject& o) { return o.position(); },
        [](SceneObject& o, Vec3 v) { o.SetPosition(v); });
}

Tween Tweens::LocalMove(SceneObject& obj, Vec3 to, float duration) {
    return Property(
        obj, to, duration, [](SceneObject& o) { return o.localPosition(); },
        [](SceneObject& o, Vec3 v) { o.SetLocalPosition(v); });
}

Tween Tweens::LocalMoveX(SceneObject& obj, float to, float duration) {
    return LocalPositionAxis(obj, &Vec3::x, to, duration);
}

Tween Tweens::LocalMoveY(SceneObject& obj, float to, float duration) {
    return LocalPositionAxis(obj, &Vec3::y, to, duration);
}

Tween Tweens::LocalMoveZ(SceneObject& obj, float to, float duration) {
    return LocalPositionAxis(obj, &Vec3::z, to, duration);
}

Tween Tweens::Scale(SceneObject& obj, Vec3 to, float duration) {
    return Property(
        obj, to, duration, [](SceneObject& o) { return o.localScale(); },
        [](SceneObject& o, Vec3 v) { o.SetLocalScale(v); });
}

Tween Tweens::Scale(SceneObject& obj, float to, float duration) {
    // The Vec3 argument selects the other overload, so this does not recurse. The value is an end
    // scale for all axes, not a factor: 0.5 ends at (0.5, 0.5, 0.5) whatever the scale was.
    return Scale(obj, Vec3{to, to, to}, duration);
}

Tween Tweens::ScaleX(SceneObject& obj, float to, float duration) {
    return ScaleAxis(obj, &Vec3::x, to, duration);
}

Tween Tweens::ScaleY(SceneObject& obj, float to, float duration) {
    return ScaleAxis(obj, &Vec3::y, to, duration);
}

Tween Tweens::ScaleZ(SceneObject& obj, float to, float duration) {
    return ScaleAxis(obj, &Vec3::z, to, duration);
}

Tween Tweens::LocalRotate(SceneObject& obj, Vec3 eulerDegrees, float duration) {
    // A quaternion keeps only the final orientation, so whole turns are lost: 360 about y ends
    // where 0 does, and 270 plays as 90 the other way. LocalRotateBy keeps them.
    return LocalRotate(obj, Quat::Euler(eulerDegrees), duration);
}

Tween Tweens::LocalRotate(SceneObject& obj, Quat to, float duration) {
    return Property(
        obj, to, duration, [](SceneObject& o) { return o.localRotation(); },
        [](SceneObject& o, Quat q) { o.SetLocalRotation(q); });
}

Tween Tweens::LocalRotateBy(SceneObject& obj, Vec3 eulerDegrees, float duration) {
    SceneObject* o = &obj;
    // The end value stays in Euler degrees while the getter and setter below exchange quaternions.
    // Converting it here would reduce a 360 degree turn to no rotation at all.
    TweenValue by = TweenTraits<Vec3>::Pack(eulerDegrees);
    TweenId id = TweenSystem::Current().CreateValue(
        TweenValueType::RotateBy,
        [o](TweenValue& v) { v = TweenTraits<Quat>::Pack(o->localRotation()); },
        [o](const TweenValue& v) { o->SetLocalRotation(TweenTraits<Quat>::Unpack(v)); }, by,
        duration);
    return Tween(id).SetTarget(o);
}

Tween Tweens::PunchScale(SceneObject& obj, Vec3 punch, float duration, int vibrato,
                         float elasticity) {
    SceneObject* o = &obj;
    TweenValue p = TweenTraits<Vec3>::Pack(punch);
    // Elasticity travels in the fourth float, beside the punch vector. It has to be set after
    // Pack, whose result fills the whole of p.
    p.f[3] = elasticity;
    TweenId id = TweenSystem::Current().CreateValue(
        TweenValueType::Punch, [o](TweenValue& v) { v = TweenTraits<Vec3>::Pack(o->localScale()); },
        [o](const TweenValue& v) { o->SetLocalScale(TweenTraits<Vec3>::Unpack(v)); }, p, duration,
        static_cast<float>(vibrato));
    return Tween(id).SetTarget(o);
}

int Tweens::Kill(const Object* target, bool complete) {
    // Without a tween system there is nothing to kill, so the count is 0.
    TweenSystem* s = TweenSystem::Find();
    return s ? s->Kill(target, complete) : 0;
}

void Tweens::KillAll(bool complete) {
    if (TweenSystem* s = TweenSystem::Find()) s->KillAll(complete);
}

}  // namespace engine
