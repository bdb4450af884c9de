// GridMover: walks its object along a WorldGrid at a constant speed in one of four directions.
// It keeps a continuous grid position and the cell it is counted in (ties to even); every frame
// it advances the position, eases the object's world position towards it and reports each change
// of cell. Turns happen at cell centres only: a turn first puts the position back on the centre
// of the current cell. What stops a mover is its owners' business (canMove).
#pragma once

#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "grids/grid_movement_configs.h"
#include "grids/world_grid.h"

namespace corvant::grids {

class GridMover : public engine::Component {
  public:
    using GridPosChangeCallback = engine::Event<engine::Vec2Int, engine::Vec2Int>;
    using DirectionChangedCallback = engine::Event<engine::Vec2, engine::Vec2>;

    // (from, to): fired when the mover enters another cell, after its object has moved.
    GridPosChangeCallback GridPosChanged;
    // (from, to): fired on every turn.
    DirectionChangedCallback DirectionChanged;

    engine::AssetRef<GridMovementConfigs> configs;  // the defaults when none is given
    // While false the mover neither advances nor moves its object.
    bool canMove = true;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Update() override;

    // Direction = configs' start direction; counted in (and placed on) the cell under its object.
    // Fires nothing and does not move the object.
    void Init(WorldGrid& grid);
    // A right-angle turn of unit length while the direction is not locked.
    bool CanTurnTo(engine::Vec2 direction) const;
    // Back to the current cell's centre, then on in `direction` (unchecked: see CanTurnTo).
    void TurnTo(engine::Vec2 direction);
    // gridPos = cell, then one smoothing step of the object towards it.
    void MoveTo(engine::Vec2Int cell);
    // gridPos = cell and the object is put there at once.
    void MoveToInstant(engine::Vec2Int cell);
    // Onto the current cell's centre, or the next cell ahead once past the centre; the object is
    // put there at once.
    void SnapForward();
    void Stop() { canMove = false; }
    void Restart() { canMove = true; }

    // How far past its cell's centre the mover is along its direction (-0.5 .. 0.5 while
    // walking, up to 1 after a forward snap).
    float MoveProgress() const;
    engine::Vec2 GridPos() const { return gridPos; }
    engine::Vec2 Direction() const { return direction; }
    bool DirectionLocked() const { return directionLocked; }
    void SetDirectionLocked(bool value) { directionLocked = value; }
    engine::Vec2Int SnappedGridPos() const { return snappedGridPos; }
    const GridMovementConfigs& Configs() const { return *configs; }
    const std::shared_ptr<GridMovementConfigs>& configsAsset() const { return configs.shared(); }
    WorldGrid* grid() const { return grid_.Get(); }
    engine::Vec3 targetPosition() const { return targetPos; }

  private:
    void RequireGrid(const char* what) const;
    void PlacementStep(float dt);
    void AdvanceCheck();

    engine::Ref<WorldGrid> grid_;
    engine::Vec2 gridPos;
    engine::Vec3 dampVelocity;
    engine::Vec3 targetPos;
    engine::Vec2 direction;
    bool directionLocked = false;
    engine::Vec2Int snappedGridPos;
    bool warnedNoGrid_ = false;
};

}  // namespace corvant::grids
