/*
 * Turns a box's size, its offset and the pose of its object into the axis-aligned box used by the
 * overlap and ray tests.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"

namespace engine {

void BoxCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("size", size);
}

ColliderShape BoxCollider::WorldShape() const {
    const Pose pose = WorldPose();
    const Vec3 h = Vec3::Scale(size * 0.5f, pose.scale);
    const Vec3 centre = pose.TransformPoint(center);
    const Quat& r = pose.rotation;
    // A mirrored (negative) scale makes h negative, and without fabs the bounds would have min
    // above max.
    if (r.x == 0 && r.y == 0 && r.z == 0)
        return ColliderShape::Box(centre, {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)});
    // Bounds of the rotated box: each world axis gathers the absolute projections of the box axes.
    const Vec3 ax = r * Vec3{h.x, 0, 0};
    const Vec3 ay = r * Vec3{0, h.y, 0};
    const Vec3 az = r * Vec3{0, 0, h.z};
    // For size (2, 1, 4) at scale 1, turned 90 degrees about y, h is (1, 0.5, 2) and the sums give
    // (2, 0.5, 1).
    const Vec3 half{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                    std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                    std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return ColliderShape::Box(centre, half);
}

}  // namespace engine
