// WorldGrid: converts between grid positions (cell centres at whole values, +y the running
// direction) and world positions. Cell (0, 0) lies at the grid object's own position.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "grids/direction.h"
#include "grids/grid_configs.h"

namespace corvant::grids {

class WorldGrid : public engine::Component {
  public:
    engine::AssetRef<GridConfigs> configs;

    void Describe(engine::Fields& f) override { f.Required("configs", configs); }

    engine::Vec3 Origin() const;
    engine::Vec3 XVector() const { return Configs().X; }
    engine::Vec3 YVector() const { return Configs().Y; }
    engine::Vec3 XVectorNormalized() const { return Configs().X.Normalized(); }
    engine::Vec3 YVectorNormalized() const { return Configs().Y.Normalized(); }

    engine::Vec3 GridToWorld(engine::Vec2 gridPos) const;
    engine::Vec3 GridToWorld(engine::Vec2Int cell) const { return GridToWorld(cell.ToVec2()); }
    engine::Vec2 WorldToGrid(engine::Vec3 position) const;
    // The cell of a world position, ties to the even cell.
    engine::Vec2Int WorldToGridSnapped(engine::Vec3 position) const;
    // The world position of the cell nearest to `position`.
    engine::Vec3 ProjectAndSnap(engine::Vec3 position) const;
    // Left -X, Right X, Up Y, Down -Y; NotImplementedError for Forward and Back.
    engine::Vec3 VectorFor(Direction direction) const;

  private:
    const GridConfigs& Configs() const;
};

}  // namespace corvant::grids
