// The world-space shape of a collider as the physics step sees it: an axis-aligned box or a
// sphere, with its bounds, and the exact overlap and ray tests between such shapes.
#pragma once

#include <cstdint>

#include "engine/math/ray.h"
#include "engine/math/vec.h"

namespace engine {

struct Bounds {
    Vec3 min, max;
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    bool operator==(const Bounds&) const = default;
};

struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 halfExtents;  // boxes
    float radius = 0;  // spheres
    Bounds bounds;

    static ColliderShape Box(Vec3 center, Vec3 halfExtents) {
        ColliderShape s;
        s.kind = Kind::Box;
        s.center = center;
        s.halfExtents = halfExtents;
        s.bounds = {center - halfExtents, center + halfExtents};
        return s;
    }
    static ColliderShape Sphere(Vec3 center, float radius) {
        ColliderShape s;
        s.kind = Kind::Sphere;
        s.center = center;
        s.radius = radius;
        s.bounds = {center - Vec3{radius, radius, radius}, center + Vec3{radius, radius, radius}};
        return s;
    }
    bool operator==(const ColliderShape&) const = default;
};

// True when the shapes share interior volume; shapes that only touch do not overlap.
bool Overlaps(const ColliderShape& a, const ColliderShape& b);

// Where a ray first meets the shape: the distance along the ray (0 when it starts inside) and the
// surface normal there. False when it misses or the hit lies beyond maxDistance.
bool IntersectRay(const ColliderShape& s, const Ray& ray, float maxDistance, float& distance,
                  Vec3& normal);

}  // namespace engine
