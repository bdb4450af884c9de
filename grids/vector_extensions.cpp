/*
 * Stateless helpers that turn free vectors into grid directions, round them to cells and list the
 * cells around a given one. The whole file takes x as growing to the right and y as growing
 * upwards. Cell lists come in a fixed order that callers can rely on, and none is checked against
 * the bounds of a grid.
 */
#include "grids/vector_extensions.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/errors.h"
#include "engine/math/rounding.h"

namespace corvant::plinth::utils::extensions {

using engine::Vec2;
using engine::Vec2Int;

namespace {
constexpr Vec2Int kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

// Marked noreturn, so the functions that end in this call need no return value on that path.
[[noreturn]] void NotGridDirection(Direction d) {
    throw engine::NotImplementedError("direction " + std::to_string(static_cast<int>(d)) +
                                      " is not a grid direction");
}
[[noreturn]] void NotAngleOrientation(AngleOrientation o) {
    throw engine::NotImplementedError("angle orientation " + std::to_string(static_cast<int>(o)) +
                                      " is not implemented");
}
}  // namespace

Vec2Int VectorExtensions::UnitVector(Direction direction) {
    switch (direction) {
        case Direction::Left:
            return kLeft;
        case Direction::Right:
            return kRight;
        case Direction::Up:
            return kUp;
        case Direction::Down:
            return kDown;
        default:
            NotGridDirection(direction);
    }
}

// The axis with the larger magnitude wins: (0.3, -0.8) gives Down. Equal magnitudes, such as (1,
// 1) or the zero vector, give no direction.
std::optional<Direction> VectorExtensions::GetDirection(Vec2 vec) {
    const float ax = std::fabs(vec.x), ay = std::fabs(vec.y);
    if (ax > ay) return vec.x > 0 ? Direction::Right : Direction::Left;
    if (ax < ay) return vec.y > 0 ? Direction::Up : Direction::Down;
    return std::nullopt;
}

std::optional<Orientation> VectorExtensions::GetOrientation(Vec2 vec) {
    return GetOrientation(GetDirection(vec));
}

// An absent direction passes through as an absent orientation, so a diagonal or zero vector does
// not reach the throwing default.
std::optional<Orientation> VectorExtensions::GetOrientation(std::optional<Direction> direction) {
    if (!direction) return std::nullopt;
    switch (*direction) {
        case Direction::Left:
        case Direction::Right:
            return Orientation::Horizontal;
        case Direction::Up:
        case Direction::Down:
            return Orientation::Vertical;
        default:
            NotGridDirection(*direction);
    }
}

Vec2Int VectorExtensions::RoundToInt(Vec2 vec) {
    return engine::RoundToCell(vec);
}

// Counts steps along the axes, without diagonals: from (1, 2) to (4, 0) is 3 + 2 = 5.
int32_t VectorExtensions::TileDistanceTo(Vec2Int me, Vec2Int other) {
    return std::abs(me.x - other.x) + std::abs(me.y - other.y);
}

Vec2 VectorExtensions::Ceil(Vec2 vec) {
    return {std::ceil(vec.x), std::ceil(vec.y)};
}

// Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4; the components stay floats.
Vec2 VectorExtensions::Round(Vec2 vec) {
    return {engine::RoundHalfToEven(vec.x), engine::RoundHalfToEven(vec.y)};
}

engine::Vec3 VectorExtensions::Round(engine::Vec3 vec) {
    return {engine::RoundHalfToEven(vec.x), engine::RoundHalfToEven(vec.y),
            engine::RoundHalfToEven(vec.z)};
}

VectorExtensions::Vec3Int VectorExtensions::RoundToInt(engine::Vec3 vec) {
    return {engine::RoundToInt(vec.x), engine::RoundToInt(vec.y), engine::RoundToInt(vec.z)};
}

// Measured from the lower left corner and starting at the upper right: a size of (4, 2) gives (3,
// 1.5), (3, 0.5), (1, 0.5), (1, 1.5).
std::array<Vec2, 4> VectorExtensions::QuadrantCentersOfSquareClockwise(Vec2 size) {
    const float w = size.x, h = size.y;
    return {Vec2{0.75f * w, 0.75f * h}, Vec2{0.75f * w, 0.25f * h}, Vec2{0.25f * w, 0.25f * h},
            Vec2{0.25f * w, 0.75f * h}};
}

VectorExtensions::Four VectorExtensions::IndicesForDownLeftSquare(Vec2Int v, AngleOrientation o) {
    // Here v is the upper right corner of the square: from (5, 5) the clockwise order goes on to
    // (5, 4), (4, 4), (4, 5).
    if (o == AngleOrientation::Clockwise) return {v, v + kDown, v + kLeft + kDown, v + kLeft};
    if (o == AngleOrientation::CounterClockwise)
        return {v, v + kLeft, v + kLeft + kDown, v + kDown};
    NotAngleOrientation(o);
}

VectorExtensions::Four VectorExtensions::IndicesForUpRightSquare(Vec2Int v, AngleOrientation o) {
    // Here v is the lower left corner, so clockwise starts upwards: from (5, 5) to (5, 6), (6, 6),
    // (6, 5).
    if (o == AngleOrientation::Clockwise) return {v, v + kUp, v + kRight + kUp, v + kRight};
    if (o == AngleOrientation::CounterClockwise) return {v, v + kRight, v + kRight + kUp, v + kUp};
    NotAngleOrientation(o);
}

// The order is up, down, left, right, without v itself.
VectorExtensions::Four VectorExtensions::NeighboursIndices(Vec2Int v) {
    return {v + kUp, v + kDown, v + kLeft, v + kRight};
}
VectorExtensions::Two VectorExtensions::DownAndRightNeighbourIndices(Vec2Int v) {
    return {v + kDown, v + kRight};
}
// Holds the neighbours with a larger coordinate, so visiting them for every cell meets each
// adjacent pair once.
VectorExtensions::Two VectorExtensions::BiggerNeighbours(Vec2Int v) {
    return {v + kUp, v + kRight};
}
// Runs left to right, since clockwise motion above a cell goes to the right.
VectorExtensions::Three VectorExtensions::IndicesOverClockwise(Vec2Int v) {
    return {v + kLeft + kUp, v + kUp, v + kRight + kUp};
}
// Puts the cell straight above first, then the left diagonal before the right one.
VectorExtensions::Three VectorExtensions::IndicesOverClimbingOrder(Vec2Int v) {
    return {v + kUp, v + kLeft + kUp, v + kRight + kUp};
}
// Runs right to left, continuing the clockwise sense of the row above.
VectorExtensions::Three VectorExtensions::IndicesUnderClockwise(Vec2Int v) {
    return {v + kRight + kDown, v + kDown, v + kLeft + kDown};
}
// Puts the cell straight below first, then the right diagonal before the left, the opposite side
// preference to the climbing order.
VectorExtensions::Three VectorExtensions::IndicesUnderFallingOrder(Vec2Int v) {
    return {v + kDown, v + kRight + kDown, v + kLeft + kDown};
}

}  // namespace corvant::plinth::utils::extensions
