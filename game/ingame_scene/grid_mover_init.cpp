/*
 * On start, hands the active scene's grid to the GridMover on the same object, and throws when
 * there is no game service or active scene, so the scene must be active before this component
 * starts.
 */
#include "game/ingame_scene/grid_mover_init.h"

#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "framework/services/service_manager.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"

namespace corvant::tessel::ingame_scene {

void GridMoverInit::Start() {
    auto& mover = engine::RequireSibling<corvant::grids::GridMover>(*this);
    auto* game = plinth::services::ServiceManager::Get<TesselGameService>();
    if (!game || !game->ActiveScene()) engine::ThrowMissing(*this, "an active in-game scene");
    mover.Init(game->ActiveGrid());
}

}  // namespace corvant::tessel::ingame_scene
