// BezierCurve: the curve of any degree through its control points (one point fewer than the
// degree plus one), evaluated by repeated linear interpolation (de Casteljau). Evaluations reuse
// the curve's own working copy of the points, so they allocate nothing.
#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace corvant::plinth::tweens::tween_implementations {

class BezierCurve {
  public:
    // At least one point; an empty list is an InvalidOperationError.
    explicit BezierCurve(std::vector<engine::Vec3> list);

    // The point at t, clamped to 0..1.
    engine::Vec3 Evaluate(float t);

    std::vector<engine::Vec3> list;
    float t = 0;
    int pCount = 0;
    std::vector<engine::Vec3> lerpPoints;
};

}  // namespace corvant::plinth::tweens::tween_implementations
