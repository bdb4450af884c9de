/*
 * Finds a place on an orbit by turning an arm about an axis; the two shorter overloads supply
 * start and axis and pass on to the first.
 */
#include "framework/tweens/tween_implementations/orbit_calculations.h"

#include "engine/assets/fields.h"
#include "engine/math/quat.h"

namespace corvant::plinth::tweens::tween_implementations {

using engine::Vec3;

void OrbitParams::Describe(engine::Fields& f) {
    f("radius", radius);
    f("start", start);
    f("axis", axis);
}

Vec3 OrbitCalculations::OrbitPoint(Vec3 center, float angle, float radius, Vec3 start, Vec3 axis) {
    // Keeps radius the true length of the arm: start (0, 2, 0) with radius 3 gives 3, not 6.
    if (start.SqrMagnitude() != 1.f) start = start.Normalized();
    const Vec3 arm = start * radius;
    // A zero axis names no rotation; turning about it would scale the arm instead.
    if (axis.Normalized().SqrMagnitude() == 0.f) return center + arm;
    // A start that leans towards the axis traces a smaller circle, whose middle is not center.
    return center + engine::Quat::AngleAxis(angle, axis) * arm;
}

Vec3 OrbitCalculations::OrbitPoint(Vec3 center, float angle, float radius) {
    return OrbitPoint(center, angle, radius, DefaultStart, DefaultAxis);
}

Vec3 OrbitCalculations::OrbitPoint(Vec3 center, float angle, const OrbitParams& parameters) {
    return OrbitPoint(center, angle, parameters.radius, parameters.start, parameters.axis);
}

}  // namespace corvant::plinth::tweens::tween_implementations
