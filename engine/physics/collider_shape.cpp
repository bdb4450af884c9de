/*
 * Tests world-space boxes and spheres against each other and against rays. Overlaps rejects on
 * bounds first, then picks the exact test for the two kinds; IntersectRay picks a slab test or a
 * quadratic. The ray tests need a unit direction, since their results are read as distances.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The comparisons are strict, so boxes spanning 0..1 and 1..2 on an axis only touch and do not
// count.
bool BoundsOverlap(const Bounds& a, const Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y &&
           a.min.z < b.max.z && b.min.z < a.max.z;
}

// Clamping the centre to the box gives the nearest box point; a centre inside is its own nearest
// point, at distance 0.
bool BoxSphere(const ColliderShape& box, const ColliderShape& sphere) {
    const Bounds& b = box.bounds;
    const Vec3 c = sphere.center;
    const Vec3 closest{std::clamp(c.x, b.min.x, b.max.x), std::clamp(c.y, b.min.y, b.max.y),
                       std::clamp(c.z, b.min.z, b.max.z)};
    return (closest - c).SqrMagnitude() < sphere.radius * sphere.radius;
}

}  // namespace

bool Overlaps(const ColliderShape& a, const ColliderShape& b) {
    if (!BoundsOverlap(a.bounds, b.bounds)) return false;
    using K = ColliderShape::Kind;
    // A box is identical to its bounds, so the test above was already exact.
    if (a.kind == K::Box && b.kind == K::Box) return true;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        const float r = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() < r * r;
    }
    return a.kind == K::Box ? BoxSphere(a, b) : BoxSphere(b, a);
}

namespace {

bool RayBox(const Bounds& b, const Ray& ray, float maxDistance, float& distance, Vec3& normal) {
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z};
    const float hi[3] = {b.max.x, b.max.y, b.max.z};
    float tNear = 0, tFar = maxDistance;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, and otherwise they set no limit. This also avoids dividing by zero.
        if (d[i] == 0) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i];
        float t1 = (hi[i] - o[i]) / d[i];
        float entrySign = -1;  // entering through the low face
        if (t0 > t1) {
            std::swap(t0, t1);
            entrySign = 1;
        }
        // The latest entry over the three axes is the hit, and its axis gives the normal. From x =
        // -3 along +x into -1..1, t0 is 2 and t1 is 4, so the hit is at 2 with normal x = -1.
        if (t0 > tNear) {
            tNear = t0;
            axis = i;
            sign = entrySign;
        }
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    distance = tNear;
    normal = {};
    if (axis == 0) normal.x = sign;
    if (axis == 1) normal.y = sign;
    if (axis == 2) normal.z = sign;
    if (axis < 0) normal = -ray.direction;  // started inside
    return true;
}

bool RaySphere(const ColliderShape& s, const Ray& ray, float maxDistance, float& distance,
               Vec3& normal) {
    const Vec3 m = ray.origin - s.center;
    const float c = m.SqrMagnitude() - s.radius * s.radius;
    if (c <= 0) {
        distance = 0;
        normal = -ray.direction;
        return true;
    }
    const float b = Vec3::Dot(m, ray.direction);
    if (b > 0) return false;  // outside and pointing away
    // With a unit direction the quadratic reduces to t = -b - sqrt(b * b - c). Starting 5 in front
    // of a sphere of radius 1, b = -5 and c = 24, so disc = 1 and t = 4.
    const float disc = b * b - c;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = std::max(t, 0.f);
    normal = (ray.GetPoint(distance) - s.center).Normalized();
    return true;
}

}  // namespace

bool IntersectRay(const ColliderShape& s, const Ray& ray, float maxDistance, float& distance,
                  Vec3& normal) {
    if (s.kind == ColliderShape::Kind::Box)
        return RayBox(s.bounds, ray, maxDistance, distance, normal);
    return RaySphere(s, ray, maxDistance, distance, normal);
}

}  // namespace engine
