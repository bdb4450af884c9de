// Tween shortcut for physics: a collider's body moved to a world position. Colliders ride on
// their object's transform, so the body's position is the object's world position; the contacts
// follow at the next fixed step. The tween is bound to the collider.
#pragma once

#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine {

class Collider;

class PhysicsTweens {
  public:
    static Tween MoveBody(Collider& body, Vec3 to, float duration);
};

}  // namespace engine
