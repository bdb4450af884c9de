/*
 * Builds a JSON snapshot of the game for the web debug hook, going from the stored preferences to
 * the services, the active scene and the player. Each of these stages is tested for null before it
 * is used, so a call made early returns a smaller object.
 */
#include "app/web/web_game_state.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/platform.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"
#include "framework/utils/handhelds/vibration.h"
#include "game/flag_ids.h"
#include "game/settings/game_settings.h"
#include "game/tessel_game_service.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/player_module/player_swipe_input.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "grids/grid_mover.h"

namespace tessel_app {

std::string WebGameState(engine::Engine& engine) {
    using corvant::plinth::services::ServiceManager;
    using nlohmann::json;
    json state = json::object();
    if (engine.platform()) {
        const auto save = engine.platform()->preferences().GetString("TesselSaveData");
        // The save goes out as raw text in a JSON string, whereas the settings below are embedded
        // as parsed JSON. Both are null when nothing is stored.
        state["save"] = save ? json(*save) : json(nullptr);
        const auto settings =
            engine.platform()->preferences().GetString(corvant::tessel::settings::GameSettings::kStorageKey);
        state["settings"] = settings ? json::parse(*settings, nullptr, false) : json(nullptr);
    }
    // Until the service manager exists the snapshot ends here; the Get calls below run only once
    // there is an instance.
    if (!ServiceManager::Instance()) return state.dump();

    json flags = json::array();
    bool inMatch = false;
    if (auto* service = ServiceManager::Get<corvant::plinth::services::flags::FlagService>()) {
        using corvant::tessel::FlagIds;
        // The output follows the order of this list, and a raised flag that is not listed is not
        // reported.
        for (const char* id :
             {FlagIds::GameIsInMatch, FlagIds::GameMadeFirstRun, FlagIds::UiMenuOpen,
              FlagIds::UiStoreOpen, FlagIds::UiStoreOpenAnimating, FlagIds::CollectingQuest,
              FlagIds::GamePaused})
            if (service->IsRaised(id)) flags.push_back(id);
        inMatch = service->IsRaised(FlagIds::GameIsInMatch);
    }
    state["flags"] = flags;
    state["inMatch"] = inMatch;
    state["timeScale"] = engine.time().timeScale;
    state["vibration"] = corvant::plinth::utils::handhelds::Vibration::IsEnabled();

    // A missing game service, scene or player leaves out "player" as a whole, while a missing
    // mover drops only "direction" and "gridPos".
    auto* game = ServiceManager::Get<corvant::tessel::TesselGameService>();
    auto* scene = game ? game->ActiveScene() : nullptr;
    auto* player = scene ? scene->player() : nullptr;
    if (player) {
        json p = {{"pieces", player->PieceCount()}, {"causeOfDeath", player->causeOfDeath}};
        if (auto* body = player->Body(); body && body->mover) {
            const engine::Vec2 d = body->mover->Direction();
            p["direction"] = json::array({d.x, d.y});
            const engine::Vec2 at = body->mover->GridPos();
            p["gridPos"] = json::array({at.x, at.y});
        }
        using corvant::tessel::ingame_scene::player_module::PlayerSwipeInput;
        // Fetched again because the body above is scoped to its if; the swipes are thus reported
        // even when there is no mover.
        auto* body = player->Body();
        if (auto* swipe = body ? body->sceneObject().GetComponent<PlayerSwipeInput>() : nullptr)
            p["swipes"] = {{"sideways", swipe->SidewaysSwipes()},
                           {"vertical", swipe->VerticalSwipes()}};
        state["player"] = p;
    }
    return state.dump();
}

}  // namespace tessel_app
