// Shared set-up of the grid tests: an engine, a unit grid on the ground plane at the origin and
// movers on it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "grids/grid_mover.h"
#include "grids/world_grid.h"

namespace gridtest {

class GridFixture {
  public:
    GridFixture() {
        auto cfg = std::make_shared<corvant::grids::GridConfigs>();
        grid = engine.CreateObject("Grid")->AddComponent<corvant::grids::WorldGrid>();
        grid->configs = cfg;
    }

    // A mover on `cell`, Init'd on the grid, with the given speed and smoothing.
    corvant::grids::GridMover* MakeMover(engine::Vec2Int cell = {0, 0}, float speed = 5,
                                         float smoothTime = 0.5f) {
        auto cfg = std::make_shared<corvant::grids::GridMovementConfigs>();
        cfg->Speed = speed;
        cfg->smoothTime = smoothTime;
        engine::SceneObject* o = engine.CreateObject("Mover");
        o->SetPosition(grid->GridToWorld(cell));
        auto* mover = o->AddComponent<corvant::grids::GridMover>();
        mover->configs = cfg;
        mover->Init(*grid);
        return mover;
    }
    void Frame(float dt = 0.1f) { engine.Frame(dt); }

    engine::Engine engine;
    corvant::grids::WorldGrid* grid;
};

}  // namespace gridtest
