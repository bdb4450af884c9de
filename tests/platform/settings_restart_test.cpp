// The player's settings over the file preferences store: chosen on the settings screen of the
// real scene, they are on disk under their own key and are applied again when the game starts
// anew; the save document beside them keeps its shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/service_manager.h"
#include "framework/utils/handhelds/vibration.h"
#include "game/ingame_scene/ui/settings_popup.h"
#include "game/register_components.h"
#include "support/temp_dir.h"
#include "game/settings/settings_controller.h"
#include "game/tessel_game_service.h"
#include "platform/desktop/file_preferences_store.h"
#include "platform/headless/headless_platform.h"

namespace fs = std::filesystem;
using corvant::plinth::services::ServiceManager;
using corvant::plinth::utils::handhelds::Vibration;
namespace ts = corvant::tessel;

namespace {

// The game started over the files in `folder`.
struct Game {
    // Order matters here: the component types are registered and the engine has its platform and
    // assets before the project settings are applied and the scene is loaded. The two frames at
    // the end let the scene run before a test touches it.
    explicit Game(const fs::path& folder)
        : platform(std::make_unique<platform::desktop::FilePreferencesStore>(folder)) {
        ts::RegisterGameComponents(engine::ComponentRegistry::Global());
        engine.SetPlatform(&platform);
        engine.SetAssets(&assets);
        assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
        engine.LoadSceneNow(0);
        Step(2);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.f / 60);
    }
    const ts::settings::GameSettings& Settings() {
        return ServiceManager::Get<ts::TesselGameService>()->settings().current();
    }
    float MusicDecibels() {
        float db = 0;
        ServiceManager::Get<corvant::plinth::services::audio::AudioService>()->Mixer().GetFloat(
            "MusicVolume", db);
        return db;
    }

    // The engine is given pointers to the other two members, so it is declared last and therefore
    // destroyed first, while both still exist.
    platform::headless::HeadlessPlatform platform;
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    engine::Engine engine;
};

}  // namespace

// Plays two games in turn over one folder. The inner block destroys the first before the second is
// built, so the second has its own store and must take the choices from the files.
TEST(SettingsRestart, SettingsChosenOnTheScreenAreAppliedAgainAfterARestart) {
    const test_support::TempDir tmp;
    const fs::path& folder = tmp.path();
    {
        Game game(folder);
        game.engine.FindObjectOfType<ts::ingame_scene::ui::SettingsButton>()->button()->Press();
        // The popup is looked up one frame after the press that opens it.
        game.Step(1);
        auto* screen = game.engine.FindObjectOfType<ts::ingame_scene::ui::SettingsPopup>();
        ASSERT_NE(screen, nullptr);
        // One press lowers a volume by a tenth, as the 0.9 expected for the effects shows, so ten
        // presses take the music from full to 0. The check below wants exactly 0, with no rounding
        // left over from the steps.
        for (int i = 0; i < 10; ++i) screen->musicDown->Press();
        screen->effectsDown->Press();
        screen->vibrationButton->Press();
        screen->paletteButton->Press();
    }
    // This switch is static and outlives the first game. Left off, it would let the check for
    // disabled vibration pass even if the second game never applied its settings.
    Vibration::SetEnabled(true);  // as in a new process

    Game again(folder);
    EXPECT_EQ(again.Settings().musicVolume, 0.f);
    EXPECT_NEAR(again.Settings().effectsVolume, 0.9f, 1e-6);
    EXPECT_FALSE(again.Settings().vibration);
    EXPECT_TRUE(again.Settings().colourBlindPalette);
    EXPECT_EQ(again.MusicDecibels(), engine::kSilentDecibels);
    EXPECT_FALSE(Vibration::IsEnabled());
    // With no save stored, the text "null" parses to a JSON null, so the object check below fails
    // plainly instead of the parser throwing on empty input.
    const nlohmann::json save = nlohmann::json::parse(
        again.platform.preferences().GetString("TesselSaveData").value_or("null"));
    EXPECT_TRUE(save.is_object() && save.contains("HighScore") && !save.contains("vibration"));

    // Switched back on for tests that run later in the same process.
    Vibration::SetEnabled(true);
}
