// Grid: the older, smaller form of WorldGrid, kept for scenes that still carry it. It only maps
// grid positions to world positions.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "grids/grid_configs.h"

namespace corvant::grids {

class Grid : public engine::Component {
  public:
    engine::AssetRef<GridConfigs> configs;

    void Describe(engine::Fields& f) override { f.Required("configs", configs); }

    engine::Vec3 Origin() const;
    engine::Vec3 XVector() const;
    engine::Vec3 YVector() const;
    // Origin + X * gridPos.x + Y * gridPos.y.
    engine::Vec3 GetPosition(engine::Vec2 gridPos) const;
};

}  // namespace corvant::grids
