// GridConfigs: the world displacement of one step along grid +x and along grid +y. Their
// lengths are the cell size; they must be perpendicular for the conversion back to the grid.
#pragma once

#include "engine/assets/fields.h"
#include "engine/math/vec.h"

namespace corvant::grids {

class GridConfigs : public engine::DataAsset {
  public:
    engine::Vec3 X{1, 0, 0};
    engine::Vec3 Y{0, 0, 1};

    void Describe(engine::Fields& f) override {
        f("X", X);
        f("Y", Y);
    }
    // Rejects axes of zero length and axes that are not perpendicular.
    void Validate() override;
};

}  // namespace corvant::grids
