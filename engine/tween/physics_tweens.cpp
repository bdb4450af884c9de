/*
 * Tweens the collider's scene object through position() and SetPosition. The tween's target is
 * that object, while its link is the collider.
 */
#include "engine/tween/physics_tweens.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"

namespace engine {

Tween PhysicsTweens::MoveBody(Collider& body, Vec3 to, float duration) {
    SceneObject* o = &body.sceneObject();
    return Tweens::To([o] { return o->position(); }, [o](Vec3 p) { o->SetPosition(p); }, to,
                      duration)
        .SetTarget(o)
        .SetLink(&body);
}

}  // namespace engine
