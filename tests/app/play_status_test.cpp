// The status file of tessel play --status through a match of the shipped scene, headless: the
// screen names follow the match from the menu to the result screen, and the frame count moves on.
#include <gtest/gtest.h>

#include "app/match_report.h"
#include "app/play_status.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/ingame_scene/ui/help_popup.h"
#include "game/register_components.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace {

using corvant::plinth::services::ServiceManager;
namespace ts = corvant::tessel;

// The expected frame numbers are those of the last write, not always of the last frame: a new
// screen name is written at once, an unchanged one ten frames after the previous write.
TEST(PlayStatusTest, TheFileFollowsAMatchFromTheMenuToTheResultScreen) {
    engine::CapturingSink log;
    // Platform and assets are declared before the engine, which is given pointers to both, so they
    // are destroyed after it.
    platform::headless::HeadlessPlatform platform;
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    engine::Engine engine;
    ts::RegisterGameComponents(engine::ComponentRegistry::Global());
    engine.SetPlatform(&platform);
    engine.SetAssets(&assets);
    assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
    engine.GetSystem<tessel_app::MatchReport>();
    engine.LoadSceneNow(0);

    test_support::TempDir dir;
    tessel_app::PlayStatus status(engine, dir.path() / "status.json");
    // Runs the frames one at a time, updating the status after each, and returns the file as it
    // then stands.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(1.f / 60);
            status.AfterFrame();
        }
        return dir.Read("status.json");
    };
    // The file is compared whole, so key order, spacing and the closing newline all count.
    auto line = [](int frame, const char* screen, int ended) {
        return "{\"frame\": " + std::to_string(frame) + ", \"screen\": \"" + screen +
               "\", \"matchesEnded\": " + std::to_string(ended) + "}\n";
    };
    EXPECT_EQ(step(1), line(1, "menu", 0));
    EXPECT_EQ(step(9), line(1, "menu", 0));  // unchanged: written again every 10 frames
    // Frame 11 is ten after the write at frame 1.
    EXPECT_EQ(step(1), line(11, "menu", 0));

    auto& scene = *ServiceManager::Get<ts::TesselGameService>()->ActiveScene();
    ts::ingame_scene::player_module::Player& player = *scene.player();
    player.Body()->Mover().TurnTo({-1, 0});  // the first turn starts the match
    // Only one frame after the last write: the change from menu to help brings this one out.
    EXPECT_EQ(step(1), line(12, "help", 0));
    ServiceManager::Get<corvant::plinth::services::popups::PopupService>()
        ->HidePopup<ts::ingame_scene::ui::HelpPopup>();
    EXPECT_EQ(step(1), line(13, "playing", 0));
    // Frames 14 to 43 run here, with writes due at 23, 33 and 43.
    EXPECT_EQ(step(30), line(43, "playing", 0));  // the menu has faded out meanwhile

    player.HitBy(*scene.hazard->sceneObject().GetComponent<ts::ingame_scene::hazards::Hazard>());
    EXPECT_EQ(step(1), line(44, "between", 1));
    // The cast drops any fraction of a frame; the two extra frames carry the run past the beat.
    const int beat = static_cast<int>(ts::ingame_scene::TesselIngameScene::kDeathBeat * 60) + 2;
    const std::string last = step(beat);
    // The frame number is left out of this check because it depends on the length of the beat.
    EXPECT_NE(last.find("\"screen\": \"result\", \"matchesEnded\": 1"), std::string::npos) << last;
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
}

}  // namespace
