// VectorExtensions: the small vector helpers that turn free 2D input into one of the four grid
// directions, give each direction's cell step and round positions to cells (ties to even), plus
// the framework's neighbourhood and square-index helpers.
#pragma once

#include <array>
#include <optional>

#include "engine/math/vec.h"
#include "grids/direction.h"

namespace corvant::plinth::utils::extensions {

using grids::AngleOrientation;
using grids::Direction;
using grids::Orientation;

class VectorExtensions {
  public:
    // Left (-1, 0), Right (1, 0), Up (0, 1), Down (0, -1); NotImplementedError otherwise.
    static engine::Vec2Int UnitVector(Direction direction);
    // The larger absolute component wins; a tie (the zero vector included) gives none.
    static std::optional<Direction> GetDirection(engine::Vec2 vec);
    static std::optional<Orientation> GetOrientation(engine::Vec2 vec);
    static std::optional<Orientation> GetOrientation(std::optional<Direction> direction);
    static engine::Vec2Int RoundToInt(engine::Vec2 vec);
    static int32_t TileDistanceTo(engine::Vec2Int me, engine::Vec2Int other);
    static engine::Vec2 Ceil(engine::Vec2 vec);
    static engine::Vec2 Round(engine::Vec2 vec);
    static engine::Vec3 Round(engine::Vec3 vec);
    struct Vec3Int {
        int32_t x = 0, y = 0, z = 0;
        bool operator==(const Vec3Int&) const = default;
    };
    static Vec3Int RoundToInt(engine::Vec3 vec);

    using Four = std::array<engine::Vec2Int, 4>;
    using Three = std::array<engine::Vec2Int, 3>;
    using Two = std::array<engine::Vec2Int, 2>;
    static std::array<engine::Vec2, 4> QuadrantCentersOfSquareClockwise(engine::Vec2 size);
    static Four IndicesForDownLeftSquare(engine::Vec2Int v, AngleOrientation orientation);
    static Four IndicesForUpRightSquare(engine::Vec2Int v, AngleOrientation orientation);
    static Four NeighboursIndices(engine::Vec2Int v);
    static Two DownAndRightNeighbourIndices(engine::Vec2Int v);
    static Two BiggerNeighbours(engine::Vec2Int v);
    static Three IndicesOverClockwise(engine::Vec2Int v);
    static Three IndicesOverClimbingOrder(engine::Vec2Int v);
    static Three IndicesUnderClockwise(engine::Vec2Int v);
    static Three IndicesUnderFallingOrder(engine::Vec2Int v);

    // True when 0 <= x < first dimension and 0 <= y < second dimension.
    static bool AcceptsIndex(engine::Vec2Int dimensions, int32_t x, int32_t y) {
        return x >= 0 && x < dimensions.x && y >= 0 && y < dimensions.y;
    }
    static bool AcceptsIndex(engine::Vec2Int dimensions, engine::Vec2Int v) {
        return AcceptsIndex(dimensions, v.x, v.y);
    }
    static bool IsValidIndexOf(engine::Vec2Int v, engine::Vec2Int dimensions) {
        return AcceptsIndex(dimensions, v.x, v.y);
    }
};

}  // namespace corvant::plinth::utils::extensions
