// EightShapeTweenParameters: the figure-eight, one side-to-side swing along x while it goes up
// and down twice along y; t from 0 to 1 traces it once and ends back at the origin.
#pragma once

#include "engine/math/vec.h"

namespace corvant::plinth::tweens::tween_implementations {

class EightShapeTweenParameters {
  public:
    // origin + x * size.x * sin(2 pi t) + y * size.y * sin(4 pi t)
    static engine::Vec3 EightShape(engine::Vec3 origin, engine::Vec2 size, float t, engine::Vec3 x,
                                   engine::Vec3 y);
    static engine::Vec3 EightShape(engine::Vec3 origin, engine::Vec2 size, float t);
};

}  // namespace corvant::plinth::tweens::tween_implementations
