/*
 * Brings the in-game scene up in a fixed order: the scene is announced to the game service, the
 * player is built and wired, a match is opened, and the scene receives both before the popups are
 * opened. TesselPlayerStarter does the player part and is needed only for that one call.
 */
#include "game/ingame_scene/initialization/tessel_ingame_scene_starter.h"

#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "framework/services/popups/popup_service.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/ingame_scene/ui/main_menu_ui_popup.h"
#include "game/ingame_scene/ui/scores_hud_popup.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "grids/tail_movement/grid_mover_tail.h"

namespace corvant::tessel::ingame_scene::initialization {

void TesselIngameSceneStarter::Describe(engine::Fields& f) {
    TesselSceneStarterBase::Describe(f);
    f.Required("scene", scene);
    f.Required("playerBody", playerBody);
}

void TesselIngameSceneStarter::InitializeScene() {
    if (!scene || !playerBody) engine::ThrowMissing(*this, "its scene and playerBody");
    gameService->OnEnteredScene(*scene);
    std::shared_ptr<player_module::Player> player =
        TesselPlayerStarter(*playerBody, scene->WorldGrid()).StartPlayer();
    std::shared_ptr<metagame::TesselMatch> match = meta->StartNewMatch();
    scene->Init(player, match);
    popups->SpawnOrGetPopup<ui::MainMenuUiPopup>();
    popups->SpawnOrGetPopup<ui::ScoresHudPopup>();
}

std::shared_ptr<player_module::Player> TesselPlayerStarter::GeneratePlayer() {
    return std::make_shared<player_module::Player>();
}

std::shared_ptr<player_module::Player> TesselPlayerStarter::StartPlayer() {
    std::shared_ptr<player_module::Player> player = GeneratePlayer();
    // Must come after the player is made and before anything moves: Init stores the body and
    // begins the state machine, whose intro state at once stops the body's mover.
    player->Init(playerBody_);
    playerBody_.Init(player);
    grids::GridMover& mover = playerBody_.Mover();
    mover.Init(grid_);
    // Read only once the mover has been initialised on the grid, because DistanceTravelled
    // measures from this position for the rest of the match.
    player->RegisterStartPosition(mover.GridPos());
    playerBody_.Tail().Init(mover, grid_);
    return player;
}

}  // namespace corvant::tessel::ingame_scene::initialization
