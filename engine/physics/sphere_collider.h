// SphereCollider: a sphere of `radius` around `center`, scaled by its object's largest scale.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    void Describe(Fields& f) override;
    ColliderShape WorldShape() const override;
    Vec3 LocalExtent() const override { return {radius, 0, 0}; }
};

}  // namespace engine
