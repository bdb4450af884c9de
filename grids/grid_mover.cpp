/*
 * Advances a continuous grid position, eases the object towards the matching world point, then
 * rounds the position to detect a new cell. Init has to supply the grid first: without it Update
 * only warns, once, while the move and snap methods throw. Those methods change gridPos but leave
 * snappedGridPos to the check in Update.
 */
#include "grids/grid_mover.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/rounding.h"
#include "engine/math/smooth_damp.h"

namespace corvant::grids {

using engine::Vec2;
using engine::Vec2Int;

void GridMover::Describe(engine::Fields& f) {
    f("configs", configs);
    f("canMove", canMove);
}

void GridMover::Awake() {
    if (!configs) configs = std::make_shared<GridMovementConfigs>();
}

void GridMover::Init(WorldGrid& grid) {
    // Repeats the fallback in Awake, so Init also works on a mover that has not been through
    // Awake.
    if (!configs) configs = std::make_shared<GridMovementConfigs>();
    direction = configs->startDirection;
    grid_ = &grid;
    dampVelocity = {};  // a reused mover starts as still as a new one
    snappedGridPos = grid.WorldToGridSnapped(sceneObject().position());
    gridPos = snappedGridPos.ToVec2();
}

void GridMover::Update() {
    if (!canMove) return;
    if (!grid_) {
        if (!warnedNoGrid_)
            engine::Log::Warning("GridMover on '{0}' has no grid: Init was not called",
                                 sceneObject().name());
        warnedNoGrid_ = true;
        return;
    }
    const float dt = engine::Time::deltaTime();
    // At the default speed of 5, a frame of 0.02 s adds 0.1 of a cell.
    gridPos += direction * (configs->Speed * dt);
    PlacementStep(dt);
    AdvanceCheck();
}

void GridMover::PlacementStep(float dt) {
    targetPos = grid_->GridToWorld(gridPos);
    engine::SceneObject& o = sceneObject();
    o.SetPosition(
        engine::SmoothDamp(o.position(), targetPos, dampVelocity, configs->smoothTime, dt));
}

void GridMover::AdvanceCheck() {
    const Vec2Int cell = engine::RoundToCell(gridPos);
    if (cell == snappedGridPos) return;
    const Vec2Int old = snappedGridPos;
    // Stored before the event, so a handler that turns the mover does so from the new cell's
    // centre.
    snappedGridPos = cell;
    GridPosChanged.Invoke(old, cell);
}

// The comparisons are exact and meant for steps such as (1, 0): a diagonal (0.5, 0.5) has squared
// length 0.5 and is refused.
bool GridMover::CanTurnTo(Vec2 to) const {
    return to.SqrMagnitude() == 1.f && Vec2::Dot(to, direction) == 0.f && !directionLocked;
}

// Going up at (3, 4.3) in cell (3, 4), a turn to the right continues from (3, 4); the 0.3 is
// dropped.
void GridMover::TurnTo(Vec2 to) {
    gridPos = snappedGridPos.ToVec2();
    const Vec2 old = direction;
    direction = to;
    DirectionChanged.Invoke(old, to);
}

void GridMover::RequireGrid(const char* what) const {
    if (!grid_)
        throw engine::InvalidOperationError(std::string(what) + " on the GridMover of '" +
                                            sceneObject().name() + "' before Init gave it a grid");
}

// Until a later Update counts the mover in the new cell, SnappedGridPos still gives the old one
// and a turn would go back there.
void GridMover::MoveTo(Vec2Int cell) {
    RequireGrid("MoveTo");
    gridPos = cell.ToVec2();
    PlacementStep(engine::Time::deltaTime());
}

void GridMover::MoveToInstant(Vec2Int cell) {
    RequireGrid("MoveToInstant");
    gridPos = cell.ToVec2();
    sceneObject().SetPosition(grid_->GridToWorld(gridPos));
}

void GridMover::SnapForward() {
    RequireGrid("SnapForward");
    // Going up in cell (3, 4), a progress of 0.2 snaps to (3, 5), while -0.2 or 0 snaps to (3, 4).
    gridPos = MoveProgress() <= 0 ? snappedGridPos.ToVec2() : snappedGridPos.ToVec2() + direction;
    targetPos = grid_->GridToWorld(gridPos);
    sceneObject().SetPosition(targetPos);
}

float GridMover::MoveProgress() const {
    return Vec2::Dot(direction, gridPos - snappedGridPos.ToVec2());
}

}  // namespace corvant::grids
