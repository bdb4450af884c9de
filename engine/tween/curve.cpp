/*
 * Validates, evaluates and loads curves made of straight segments. Problem alone decides what
 * valid keys are: the constructor turns its message into an exception, VisitField into a field
 * failure. Evaluate needs the ascending order it checks, because it finds the segment by binary
 * search.
 */
#include "engine/tween/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/errors.h"

namespace engine {

Curve::Curve() : keys_{{0.f, 0.f}, {1.f, 1.f}} {}

Curve::Curve(std::vector<Vec2> keys) : keys_(std::move(keys)) {
    std::string problem = Problem(keys_);
    if (!problem.empty()) throw InvalidOperationError("a curve: " + problem);
}

float Curve::Evaluate(const Vec2* keys, std::size_t count, float time) {
    // Without keys the curve acts as the identity.
    if (count == 0) return time;
    if (!(time > keys[0].x)) return keys[0].y;  // also NaN
    if (time >= keys[count - 1].x) return keys[count - 1].y;
    // First key strictly after `time`; the one before it is at or before `time`.
    const Vec2* hi =
        std::upper_bound(keys, keys + count, time, [](float t, const Vec2& k) { return t < k.x; });
    // The guards above leave time strictly between the first and last key, so hi is neither the
    // first key nor the end.
    const Vec2* lo = hi - 1;
    float span = hi->x - lo->x;
    if (span <= 0.f) return hi->y;
    // Between (0, 0) and (0.5, 1), time 0.25 gives u = 0.5 and the value 0.5.
    float u = (time - lo->x) / span;
    return lo->y * (1.f - u) + hi->y * u;
}

std::string Curve::Problem(const std::vector<Vec2>& keys) {
    if (keys.empty()) return "a curve needs at least one key";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].x) || !std::isfinite(keys[i].y))
            return "key " + std::to_string(i) + " is not a finite number";
        // Equal times are allowed and make a jump; at an inner jump's exact time the later key
        // wins.
        if (i > 0 && keys[i].x < keys[i - 1].x)
            return "key " + std::to_string(i) +
                   " comes before the key ahead of it; keys go in ascending time order";
    }
    return {};
}

void VisitField(Fields& f, Curve& curve) {
    std::vector<Vec2> keys = curve.keys();
    f.Visit(keys);
    if (!f.loading()) return;
    std::string problem = Curve::Problem(keys);
    if (!problem.empty()) f.Fail(problem);
    curve = Curve(std::move(keys));
}

}  // namespace engine
