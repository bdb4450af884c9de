// Round-half-to-even, the rounding every grid position uses to find its cell.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/vec.h"

namespace engine {

inline float RoundHalfToEven(float v) {
    return std::nearbyint(v);
}  // default FE_TONEAREST
inline int32_t RoundToInt(float v) {
    return static_cast<int32_t>(std::nearbyint(v));
}
inline Vec2Int RoundToCell(Vec2 v) {
    return {RoundToInt(v.x), RoundToInt(v.y)};
}

}  // namespace engine
