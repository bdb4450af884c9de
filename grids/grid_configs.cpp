/*
 * Checks that both grid axes have a finite, non-zero length before testing the angle between them.
 */
#include "grids/grid_configs.h"

#include <cmath>

#include "engine/core/errors.h"

namespace corvant::grids {

void GridConfigs::Validate() {
    const float lx = X.Magnitude(), ly = Y.Magnitude();
    // Written as a negated comparison so that a NaN length is rejected too.
    if (!(lx > 1e-6f) || !std::isfinite(lx))
        throw engine::Error("X must be a non-zero vector, got " + engine::ToString(X));
    if (!(ly > 1e-6f) || !std::isfinite(ly))
        throw engine::Error("Y must be a non-zero vector, got " + engine::ToString(Y));
    // Dividing by both lengths leaves the cosine of the angle, so the tolerance is the same for
    // any cell size.
    if (std::fabs(engine::Vec3::Dot(X, Y)) / (lx * ly) > 1e-4f)
        throw engine::Error("X " + engine::ToString(X) + " and Y " + engine::ToString(Y) +
                            " must be perpendicular");
}

}  // namespace corvant::grids
