/*
 * Turns the player's character in a configured direction when the button is pressed, going from
 * the game service through the active scene and player to the body's mover.
 */
#include "game/ingame_scene/ui/start_game_button.h"

#include "engine/core/log.h"
#include "engine/core/requirements.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "grids/vector_extensions.h"

namespace corvant::tessel::ingame_scene::ui {

void StartGameButton::Describe(engine::Fields& f) {
    // These numbers are stored as the direction, so they must agree with the values of
    // grids::Direction.
    f.Enum("dir", dir,
           {{"Left", 0}, {"Right", 1}, {"Up", 2}, {"Down", 3}, {"Forward", 4}, {"Back", 5}});
}

void StartGameButton::Start() {
    btn_ = &engine::RequireSibling<engine::Button>(*this);
    btn_->onClick().AddListener(this, [this] { OnClick(); });
}

void StartGameButton::OnClick() {
    auto* game = plinth::services::ServiceManager::Get<TesselGameService>();
    // Each step passes null on, so a missing service, scene, player or body all end in the one
    // check below. Looking them up per press avoids holding on to a character from an earlier
    // scene.
    TesselIngameScene* scene = game ? game->ActiveScene() : nullptr;
    player_module::Player* player = scene ? scene->player() : nullptr;
    player_module::PlayerBody* body = player ? player->Body() : nullptr;
    if (!body) {
        engine::Log::Warning("StartGameButton: there is no character to turn");
        return;
    }
    // The direction becomes a unit vector and is cut to two dimensions for the mover.
    body->Mover().TurnTo(plinth::utils::extensions::VectorExtensions::UnitVector(dir).ToVec2());
}

}  // namespace corvant::tessel::ingame_scene::ui
