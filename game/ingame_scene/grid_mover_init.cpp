#include "game/ingame_scene/grid_mover_init.h"

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "framework/services/service_manager.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"

namespace corvant::tessel::ingame_scene {

void GridMoverInit::Start() {
    auto* mover = GetComponent<corvant::grids::GridMover>();
    if (!mover)
        throw engine::InvalidOperationError("GridMoverInit on '" + sceneObject().name() +
                                            "' needs a GridMover on its object");
    auto* game = plinth::services::ServiceManager::Get<TesselGameService>();
    if (!game || !game->ActiveScene())
        throw engine::InvalidOperationError("GridMoverInit on '" + sceneObject().name() +
                                            "' started with no in-game scene");
    mover->Init(game->ActiveGrid());
}

}  // namespace corvant::tessel::ingame_scene
