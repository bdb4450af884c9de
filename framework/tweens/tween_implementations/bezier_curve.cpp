/*
 * Blends the control points pair by pair until one is left. Evaluate overwrites t, pCount and
 * lerpPoints, so calls on one curve must not overlap.
 */
#include "framework/tweens/tween_implementations/bezier_curve.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace corvant::plinth::tweens::tween_implementations {

BezierCurve::BezierCurve(std::vector<engine::Vec3> points) : list(std::move(points)) {
    if (list.empty())
        throw engine::InvalidOperationError("a Bezier curve needs at least one control point");
    lerpPoints.resize(list.size());
}

engine::Vec3 BezierCurve::Evaluate(float at) {
    t = std::clamp(at, 0.f, 1.f);
    lerpPoints.assign(list.begin(), list.end());
    pCount = static_cast<int>(lerpPoints.size());
    while (pCount > 1) {
        // Point i + 1 is read before it is overwritten. Values 0, 10, 20 at t = 0.5 become 5, 15,
        // then 10.
        for (int i = 0; i + 1 < pCount; ++i)
            lerpPoints[i] = engine::Vec3::Lerp(lerpPoints[i], lerpPoints[i + 1], t);
        pCount -= 1;
    }
    return lerpPoints[0];
}

}  // namespace corvant::plinth::tweens::tween_implementations
