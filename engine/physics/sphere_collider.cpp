/*
 * Loads the sphere's radius and builds its world-space shape from the object's pose.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"

namespace engine {

void SphereCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("radius", radius);
}

ColliderShape SphereCollider::WorldShape() const {
    const Pose pose = WorldPose();
    const Vec3 s = pose.scale;
    // A sphere cannot stretch, so the largest axis decides, sign ignored: scale (1, -3, 2) turns
    // radius 0.5 into 1.5.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return ColliderShape::Sphere(pose.TransformPoint(center), std::fabs(radius) * scale);
}

}  // namespace engine
