/*
 * Sets up the game in the constructor without building a scene, so that callers can still adjust
 * the platform or engine before Load(). The queries look the running match up afresh on each call
 * and keep no pointer to it.
 */
#include "support/game/shipped_game.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/rooms/room_spawner.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/register_components.h"
#include "game/tessel_game_service.h"

namespace test_support {

ShippedGame::ShippedGame(std::unique_ptr<engine::LocalClock> clock)
    : assets(TESSEL_SOURCE_ASSETS),
      platform(nullptr, clock ? std::move(clock)
                              : std::make_unique<engine::FakeClock>(
                                    engine::DateTime(2026, 1, 1, 12, 0, 0))) {
    corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
    // The engine receives the addresses of sibling members, so they must stay in place as long as
    // it runs.
    engine.SetPlatform(&platform);
    engine.SetAssets(&assets);
    assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
}

void ShippedGame::Load() {
    engine.LoadSceneNow(0);
}

corvant::tessel::ingame_scene::TesselIngameScene* ShippedGame::Scene() const {
    using corvant::plinth::services::ServiceManager;
    // Checked before Get, so asking without a service manager gives null.
    if (!ServiceManager::Instance()) return nullptr;
    auto* game = ServiceManager::Get<corvant::tessel::TesselGameService>();
    return game ? game->ActiveScene() : nullptr;
}

int ShippedGame::RoomsBuilt() const {
    auto* scene = Scene();
    // Without a scene or a room spawner the count is 0.
    return scene && scene->roomSpawner() ? scene->roomSpawner()->index() : 0;
}

}  // namespace test_support
