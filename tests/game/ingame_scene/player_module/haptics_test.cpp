// The shipped scene's haptics in the first room played as a player would (left to the first
// column of pieces, up through them and the door, on into a wall): short ticks for the pieces,
// never closer together than their trigger allows, one double pulse as the door opens and one
// long vibration at death; with vibration switched off, not one request reaches the device.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "framework/utils/handhelds/vibration.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/ingame_scene/ui/help_popup.h"
#include "game/register_components.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "platform/headless/headless_platform.h"

namespace {

using corvant::plinth::services::ServiceManager;
using corvant::plinth::utils::handhelds::Vibration;
namespace ts = corvant::tessel;
using Call = platform::headless::RecordingVibrator::Call;

struct Played {
    std::vector<Call> calls;
    std::vector<float> tickTimes;
    int pieces = 0;
    bool passedDoor = false;
    bool died = false;
};

// With `vibrationSetting` false the player has switched vibration off in the stored settings.
Played PlayTheFirstRoom(bool vibrationSetting = true) {
    ts::RegisterGameComponents(engine::ComponentRegistry::Global());
    platform::headless::HeadlessPlatform platform;
    if (!vibrationSetting)
        platform.preferences().SetString("tessel-settings", R"({"vibration": false})");
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    engine::Engine engine;
    engine.SetPlatform(&platform);
    engine.SetAssets(&assets);
    assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
    engine.LoadSceneNow(0);
    auto step = [&] { engine.Frame(1.f / 60); };
    for (int i = 0; i < 2; ++i) step();
    auto& scene = *ServiceManager::Get<ts::TesselGameService>()->ActiveScene();
    ts::ingame_scene::player_module::Player& player = *scene.player();
    corvant::grids::GridMover& mover = player.Body()->Mover();
    const float startY = mover.GridPos().y;
    mover.TurnTo({-1, 0});
    step();
    ServiceManager::Get<corvant::plinth::services::popups::PopupService>()
        ->HidePopup<ts::ingame_scene::ui::HelpPopup>();
    Played out;
    // Left along the row of pieces for three of them, up to the row below the top wall, right
    // to the door's column, up through the door, and left into the next room's side wall.
    const engine::Vec2 start = mover.GridPos();
    int turns = 0;
    for (int frame = 0; frame < 60 * 30 && player.causeOfDeath.empty(); ++frame) {
        const engine::Vec2 at = mover.GridPos() - start;
        if ((turns == 0 && at.x < -7.6f) || (turns == 2 && at.x > -1.4f)) {
            mover.TurnTo({0, 1});
            ++turns;
        } else if (turns == 1 && at.y > 6.6f) {
            mover.TurnTo({1, 0});
            ++turns;
        } else if (turns == 3 && at.y > 9.6f) {
            mover.TurnTo({-1, 0});
            ++turns;
        }
        const std::size_t before = platform.recordingVibrator().calls.size();
        step();
        const auto& calls = platform.recordingVibrator().calls;
        if (calls.size() > before && calls.back().pattern.size() == 1 &&
            calls.back().pattern[0] < 50)
            out.tickTimes.push_back(engine.time().time);
        out.pieces = std::max(out.pieces, player.PieceCount());
    }
    out.calls = platform.recordingVibrator().calls;
    out.passedDoor = mover.GridPos().y > startY + 9;
    out.died = !player.causeOfDeath.empty();
    return out;
}

TEST(HapticsTest, PiecesTickTheDoorPulsesTwiceDeathVibratesLongAndOffMeansNothing) {
    const Played on = PlayTheFirstRoom();
    ASSERT_EQ(on.pieces, 3);
    ASSERT_TRUE(on.passedDoor);
    ASSERT_TRUE(on.died);
    int ticks = 0, doors = 0, deaths = 0;
    for (const Call& c : on.calls) {
        if (c.pattern == std::vector<int64_t>{20}) ++ticks;
        if (c.pattern == std::vector<int64_t>{0, 50, 70, 50} && c.repeat == -1) ++doors;
        if (c.pattern == std::vector<int64_t>{400}) ++deaths;
    }
    EXPECT_EQ(ticks, 3);  // one a piece at walking pace
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(static_cast<std::size_t>(ticks + doors + deaths), on.calls.size());
    for (std::size_t i = 1; i < on.tickTimes.size(); ++i)
        EXPECT_GE(on.tickTimes[i] - on.tickTimes[i - 1], 0.15f - 1e-3f);

    const Played off = PlayTheFirstRoom(false);
    Vibration::SetEnabled(true);
    EXPECT_TRUE(off.died);
    // Switching off at start-up may cancel; nothing may vibrate.
    for (const Call& c : off.calls) EXPECT_TRUE(c.cancel);
}

}  // namespace
