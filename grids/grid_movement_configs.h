// GridMovementConfigs: a mover's speed in cells per second, how long its object takes to catch
// up with its grid position, and its direction after Init.
#pragma once

#include "engine/assets/fields.h"
#include "engine/math/vec.h"

namespace corvant::grids {

class GridMovementConfigs : public engine::DataAsset {
  public:
    float Speed = 5;
    float smoothTime = 0.5f;
    engine::Vec2 startDirection{0, 1};

    void Describe(engine::Fields& f) override {
        f("Speed", Speed);
        f("smoothTime", smoothTime);
        f("startDirection", startDirection);
    }
};

}  // namespace corvant::grids
