// Tweens: where tweens and sequences are made. Generic tweens run a value through a getter (read
// when the tween starts) and a setter (written at every step); the shortcuts animate a scene
// object's transform and are bound to it, so they stop silently when it is destroyed.
//     Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.f, 0.3f);
//     Tweens::NewSequence().Append(Tweens::Scale(obj, 0.f, 0.3f)).AppendCallback([] { ... });
#pragma once

#include <type_traits>

#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace engine {

class SceneObject;

class Tweens {
  public:
    // A tween of the getter's value type: float, int, Vec2, Vec3, Color or Quat (the shortest way).
    template <class G, class S>
    static Tween To(G getter, S setter,
                    std::type_identity_t<std::decay_t<std::invoke_result_t<G&>>> end,
                    float duration) {
        using T = std::decay_t<std::invoke_result_t<G&>>;
        using Traits = TweenTraits<T>;
        return Tween(TweenSystem::Current().CreateValue(
            Traits::type, [g = std::move(getter)](TweenValue& v) mutable { v = Traits::Pack(g()); },
            [s = std::move(setter)](const TweenValue& v) mutable { s(Traits::Unpack(v)); },
            Traits::Pack(end), duration));
    }

    static Sequence NewSequence();

    // World and local position; one local axis.
    static Tween Move(SceneObject& obj, Vec3 to, float duration);
    static Tween LocalMove(SceneObject& obj, Vec3 to, float duration);
    static Tween LocalMoveX(SceneObject& obj, float to, float duration);
    static Tween LocalMoveY(SceneObject& obj, float to, float duration);
    static Tween LocalMoveZ(SceneObject& obj, float to, float duration);
    // Local scale; a uniform scale; one scale axis.
    static Tween Scale(SceneObject& obj, Vec3 to, float duration);
    static Tween Scale(SceneObject& obj, float to, float duration);
    static Tween ScaleX(SceneObject& obj, float to, float duration);
    static Tween ScaleY(SceneObject& obj, float to, float duration);
    static Tween ScaleZ(SceneObject& obj, float to, float duration);
    // Local rotation to Euler angles (degrees) or a rotation, always the shortest way round.
    static Tween LocalRotate(SceneObject& obj, Vec3 eulerDegrees, float duration);
    static Tween LocalRotate(SceneObject& obj, Quat to, float duration);
    // Adds Euler angles (degrees) to the local rotation about the object's own axes; whole turns
    // are played out (360 about y spins once).
    static Tween LocalRotateBy(SceneObject& obj, Vec3 eulerDegrees, float duration);
    // Scale punched by `punch` and back: `vibrato` swings per second, `elasticity` (0..1) how far
    // it swings back past the start. It always ends exactly on the scale it started from.
    static Tween PunchScale(SceneObject& obj, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);

    // Kills every tween bound to `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
};

}  // namespace engine
