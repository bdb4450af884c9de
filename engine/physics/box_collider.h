// BoxCollider: a box of `size` around `center`, scaled with its object. Rotated objects use the
// box's world-aligned bounds, which is exact for the quarter turns a grid game uses.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 1};

    void Describe(Fields& f) override;
    ColliderShape WorldShape() const override;
    Vec3 LocalExtent() const override { return size; }
};

}  // namespace engine
