// Curve: a designer-drawn function of one variable, given as keys (time, value) joined by straight
// lines and held flat before the first key and after the last. Used as a tween's easing (time and
// value both running 0 to 1) and wherever a designer maps one number onto another. In data it is
// written as a list of [time, value] pairs in ascending time order: [[0, 0], [0.5, 1], [1, 1]].
#pragma once

#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Fields;

class Curve {
  public:
    // The straight line from (0, 0) to (1, 1).
    Curve();
    // Keys as (time, value); an empty list or times out of order is an InvalidOperationError.
    explicit Curve(std::vector<Vec2> keys);

    static Curve Linear() { return Curve(); }
    static Curve Constant(float value) { return Curve({{0.f, value}}); }

    float Evaluate(float time) const { return Evaluate(keys_.data(), keys_.size(), time); }
    const std::vector<Vec2>& keys() const { return keys_; }

    // The same evaluation over a bare key array (the tween system keeps copies of curves).
    static float Evaluate(const Vec2* keys, std::size_t count, float time);
    // Empty when the keys make a curve, else what is wrong with them.
    static std::string Problem(const std::vector<Vec2>& keys);

  private:
    std::vector<Vec2> keys_;
};

void VisitField(Fields& f, Curve& curve);

}  // namespace engine
