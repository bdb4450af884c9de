// Copies of a colour with some channels replaced.
#pragma once

#include <optional>

#include "engine/math/color.h"

namespace corvant::plinth::utils::extensions {

// Each helper builds a new colour from its by-value argument, so the caller's colour is left as it
// was. Values pass through unclamped.
class ColorExtensions {
  public:
    static engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
    static engine::Color WithR(engine::Color c, float r) { return {r, c.g, c.b, c.a}; }
    static engine::Color WithG(engine::Color c, float g) { return {c.r, g, c.b, c.a}; }
    static engine::Color WithB(engine::Color c, float b) { return {c.r, c.g, b, c.a}; }
    static engine::Color WithRGB(engine::Color c, float r, float g, float b) {
        return {r, g, b, c.a};
    }
    // Replaces each channel that is given.
    static engine::Color WithValues(engine::Color c, std::optional<float> r = {},
                                    std::optional<float> g = {}, std::optional<float> b = {},
                                    std::optional<float> a = {}) {
        // An absent channel falls back to the old one, while a given 0 counts as a value: (0.2,
        // 0.4, 0.6, 1) with only g = 0 becomes (0.2, 0, 0.6, 1).
        return {r.value_or(c.r), g.value_or(c.g), b.value_or(c.b), a.value_or(c.a)};
    }
};

}  // namespace corvant::plinth::utils::extensions
