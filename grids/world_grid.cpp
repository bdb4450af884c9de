/*
 * Maps grid positions to world positions and back using the two cell vectors of the configs and
 * the grid object's position. That object's rotation and scale play no part, and each conversion
 * raises an error when the configs are missing.
 */
#include "grids/world_grid.h"

#include "engine/core/errors.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/math/rounding.h"

namespace corvant::grids {

using engine::Vec2;
using engine::Vec3;

const GridConfigs& WorldGrid::Configs() const {
    if (!configs) engine::ThrowMissing(*this, "its configs");
    return *configs;
}

Vec3 WorldGrid::Origin() const {
    return sceneObject().position();
}

Vec3 WorldGrid::GridToWorld(Vec2 gridPos) const {
    const GridConfigs& c = Configs();
    return Origin() + c.X * gridPos.x + c.Y * gridPos.y;
}

// Undoes GridToWorld as long as X and Y are perpendicular and not zero; any offset off their plane
// is dropped. With X = (2, 0, 0), Y = (0, 0, 3) and d = (3, 5, 6), the result is (3 / 2, 6 / 3) =
// (1.5, 2).
Vec2 WorldGrid::WorldToGrid(Vec3 position) const {
    const GridConfigs& c = Configs();
    const Vec3 d = position - Origin();
    return {Vec3::Dot(d, c.X.Normalized()) / c.X.Magnitude(),
            Vec3::Dot(d, c.Y.Normalized()) / c.Y.Magnitude()};
}

engine::Vec2Int WorldGrid::WorldToGridSnapped(Vec3 position) const {
    return engine::RoundToCell(WorldToGrid(position));
}

Vec3 WorldGrid::ProjectAndSnap(Vec3 position) const {
    return GridToWorld(WorldToGridSnapped(position));
}

// The result is a whole cell step, as long as the configured vector, not a unit vector.
Vec3 WorldGrid::VectorFor(Direction direction) const {
    const GridConfigs& c = Configs();
    switch (direction) {
        case Direction::Left:
            return -c.X;
        case Direction::Right:
            return c.X;
        case Direction::Up:
            return c.Y;
        case Direction::Down:
            return -c.Y;
        default:
            throw engine::NotImplementedError("direction " +
                                              std::to_string(static_cast<int>(direction)) +
                                              " is not a grid direction");
    }
}

}  // namespace corvant::grids
