// OrbitCalculations: points on a circle around a centre, given by an angle from a start
// direction about an axis; OrbitParams is the designer data of an orbit.
#pragma once

#include "engine/math/vec.h"

namespace engine {
class Fields;
}

namespace corvant::plinth::tweens::tween_implementations {

struct OrbitParams {
    float radius = 1;
    engine::Vec3 start{0, 1, 0};  // the direction from the centre at angle 0
    engine::Vec3 axis{0, 0, 1};
    void Describe(engine::Fields& f);
};

class OrbitCalculations {
  public:
    static constexpr engine::Vec3 DefaultStart{0, 1, 0};
    static constexpr engine::Vec3 DefaultAxis{0, 0, 1};

    // center + (start * radius) turned by `angle` degrees about `axis`. A start that is not of
    // length 1 is normalised; an axis of no length turns nothing.
    static engine::Vec3 OrbitPoint(engine::Vec3 center, float angle, float radius,
                                   engine::Vec3 start, engine::Vec3 axis);
    static engine::Vec3 OrbitPoint(engine::Vec3 center, float angle, float radius);
    static engine::Vec3 OrbitPoint(engine::Vec3 center, float angle, const OrbitParams& parameters);
};

}  // namespace corvant::plinth::tweens::tween_implementations
