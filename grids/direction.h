// The grid's vocabulary: the four directions (plus Forward and Back, which no grid operation
// accepts), the two orientations, the turning sense of a square and the axes of a matrix.
#pragma once

#include <cstdint>

namespace corvant::grids {

enum class Direction : int32_t { Left = 0, Right = 1, Up = 2, Down = 3, Forward = 4, Back = 5 };
enum class Orientation : int32_t { Horizontal = 0, Vertical = 1 };
enum class AngleOrientation : int32_t { Clockwise = 0, CounterClockwise = 1 };
enum class MatrixAxis : int32_t { X = 0, Y = 1 };

}  // namespace corvant::grids
