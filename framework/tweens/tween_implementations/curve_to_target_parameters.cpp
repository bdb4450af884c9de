/*
 * Turns designer offsets into control points for one flight: GetPoints works out the flight's
 * vector and its normal once, and each offset point is placed from these two.
 */
#include "framework/tweens/tween_implementations/curve_to_target_parameters.h"

#include "engine/assets/fields.h"

namespace corvant::plinth::tweens::tween_implementations {

using engine::Vec3;

Vec3 CurveToTargetParameters::OffsetPoint::Calculate(Vec3 origin, Vec3 delta, Vec3 normal) const {
    // A position below 0 lands behind the origin, and one above 1 lands past the target.
    return origin + delta * position + normal * offset + offsetAbsolute;
}

void CurveToTargetParameters::OffsetPoint::Describe(engine::Fields& f) {
    f("position", position);
    f("offset", offset);
    f("offsetAbsolute", offsetAbsolute);
}

// On a flight 10 long, an offset of 2 pushes its point 20 units sideways with scaleByDistance, or
// 2 units without it at scaleRatio 1.
std::vector<Vec3> CurveToTargetParameters::GetPoints(Vec3 origin, Vec3 target) const {
    const Vec3 delta = target - origin;
    Vec3 normal = normalRotation_ * delta;
    // Offsets in fixed units, or proportional to the distance (the turned delta keeps its length).
    if (!scaleByDistance) normal = normal.Normalized() * scaleRatio;
    std::vector<Vec3> points;
    points.reserve(offsetPoints.size() + 2);
    points.push_back(origin);
    for (const OffsetPoint& p : offsetPoints) points.push_back(p.Calculate(origin, delta, normal));
    points.push_back(target);
    return points;
}

void CurveToTargetParameters::Describe(engine::Fields& f) {
    f("scaleRatio", scaleRatio);
    f("scaleByDistance", scaleByDistance);
    f("offsetPoints", offsetPoints);
}

}  // namespace corvant::plinth::tweens::tween_implementations
