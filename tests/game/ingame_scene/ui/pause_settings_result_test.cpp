// The pause and settings screens and the result screen's share and ad buttons on the shipped
// in-game scene, headless: what a player's taps do to game time, the match, the stored settings,
// the mixer, the vibrator, the palette, the share sheet and the analytics events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "framework/services/ads/ads_settings.h"
#include "framework/services/analytics/local_analytics_client.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/persistence/persistence_service.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "framework/utils/handhelds/vibration.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/ingame_scene/ui/help_popup.h"
#include "game/ingame_scene/ui/match_result_popup.h"
#include "game/ingame_scene/ui/pause_popup.h"
#include "game/ingame_scene/ui/settings_popup.h"
#include "game/ingame_scene/ui/share_score_button.h"
#include "game/register_components.h"
#include "game/settings/settings_controller.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/memory_preferences.h"

namespace {

using corvant::plinth::services::ServiceManager;
using corvant::plinth::services::popups::PopupService;
using corvant::plinth::utils::handhelds::Vibration;
namespace ts = corvant::tessel;
namespace ui = corvant::tessel::ingame_scene::ui;

// Colour written as text, turned into the engine's type so that the palette checks can compare it
// with a material's colour. FromHex hands its result back through the second argument.
engine::Color Hex(const char* text) {
    engine::Color c;
    engine::Color::FromHex(text, c);
    return c;
}

// Runs the shipped start-up scene on the headless platform. Each test gets its own platform, asset
// database and engine, and moves time on by calling Step, so nothing depends on the wall clock.
class PauseSettingsResultTest : public ::testing::Test {
  protected:
    // The order matters: component types are registered and the platform and assets attached
    // before the project settings are applied and scene 0 is loaded, since loading draws on all of
    // them. Two frames then let the scene start before a test touches it.
    void SetUp() override {
        ts::RegisterGameComponents(engine::ComponentRegistry::Global());
        engine.SetPlatform(&platform);
        engine.SetAssets(&assets);
        assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
        engine.LoadSceneNow(0);
        Step(2);
    }
    // The vibration switch is static, so it outlives the fixture. The settings test turns it off
    // through the settings screen, and without this reset the next test in the same process would
    // begin with it off.
    void TearDown() override { Vibration::SetEnabled(true); }
    // Advances the game by whole frames of 1/60 s, so Step(60) is one second of frame time. While
    // the game is paused the frames still run but game time stands still.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.f / 60);
    }
    template <class T>
    T* Find() {
        return engine.FindObjectOfType<T>();
    }
    // Looked up through the running service on each call instead of being kept, because a new
    // match or a scene reload may replace the player.
    ts::ingame_scene::player_module::Player& Player() {
        return *ServiceManager::Get<ts::TesselGameService>()->ActiveScene()->player();
    }
    ts::settings::SettingsController& Settings() {
        return ServiceManager::Get<ts::TesselGameService>()->settings();
    }
    // Reads a mixer parameter in decibels, not as the 0 to 1 volume that the settings hold.
    float Mixer(const char* parameter) {
        float db = 0;
        ServiceManager::Get<corvant::plinth::services::audio::AudioService>()->Mixer().GetFloat(
            parameter, db);
        return db;
    }
    // The first swipe, with the help screen closed: the character walks.
    void StartMatch() {
        // Turning the character stands in for the swipe. One frame lets the game take it up before
        // the help screen is hidden, and the half second after that gives the character time to be
        // walking.
        Player().Body()->Mover().TurnTo({-1, 0});
        Step(1);
        ServiceManager::Get<PopupService>()->HidePopup<ui::HelpPopup>();
        Step(30);
    }
    // Position on the grid, which the pause test compares for exact equality to tell standing
    // still from walking.
    engine::Vec2 Position() { return Player().Body()->Mover().GridPos(); }

    // Members are destroyed in reverse order, so the engine goes first, while the assets, platform
    // and log it was given still exist. Keep the engine last.
    engine::CapturingSink log;
    platform::headless::HeadlessPlatform platform;
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    engine::Engine engine;
};

// One match taken through every way in and out of the pause screen: the button, settings opened on
// top, resuming, losing focus, and giving up.
TEST_F(PauseSettingsResultTest, PauseStopsGameTimeUntilResumedAndGivingUpEndsTheMatch) {
    auto* pauseButton = Find<ui::PauseButton>();
    ASSERT_NE(pauseButton, nullptr);
    EXPECT_FALSE(pauseButton->button()->IsInteractable()) << "no pausing before the match";
    StartMatch();
    ASSERT_TRUE(pauseButton->button()->IsInteractable());

    pauseButton->button()->Press();
    Step(1);
    auto* pause = Find<ui::PausePopup>();
    ASSERT_NE(pause, nullptr);
    // Taken one frame after the press, once the pause is in force. A second's worth of frames must
    // then change neither the position nor the game clock.
    const engine::Vec2 at = Position();
    const float time = engine.time().time;
    Step(60);
    EXPECT_EQ(Position(), at);
    EXPECT_FLOAT_EQ(engine.time().time, time);

    // Settings open over the pause screen and leave the game paused.
    pause->settingsButton->Press();
    Step(1);
    EXPECT_NE(Find<ui::SettingsPopup>(), nullptr);
    ServiceManager::Get<PopupService>()->HidePopup<ui::SettingsPopup>();
    Step(1);
    // Closing the settings must not resume the match: the pause screen below still holds the game.
    EXPECT_EQ(Position(), at);

    pause->resumeButton->Press();
    // A third of a second of walking is enough to leave the old position, and the time scale must
    // be back at exactly 1.
    Step(20);
    EXPECT_NE(Position(), at);
    EXPECT_EQ(engine.time().timeScale, 1.f);

    // Losing focus in a match comes back to the pause screen; giving up there ends the match.
    engine.SetApplicationPaused(true);
    // Leaving and returning happen with no frame in between; the frame after them gives the pause
    // screen the chance to appear. The popup is then looked up again, as the earlier pointer
    // belongs to the screen that was resumed from.
    engine.SetApplicationPaused(false);
    Step(1);
    pause = Find<ui::PausePopup>();
    ASSERT_NE(pause, nullptr);
    pause->giveUpButton->Press();
    // The result screen follows the death after kDeathBeat seconds. That is turned into frames at
    // 60 a second, and the two extra frames make up for the fraction the cast drops.
    Step(2 + static_cast<int>(ts::ingame_scene::TesselIngameScene::kDeathBeat * 60));
    EXPECT_EQ(Player().causeOfDeath, "gave up");
    EXPECT_NE(Find<ui::MatchResultPopup>(), nullptr);
    EXPECT_EQ(engine.time().timeScale, 1.f);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
}

TEST_F(PauseSettingsResultTest, SettingsApplyAtOnceAndAreStoredBesideTheSaveDocument) {
    // The level at 100% is the baseline, so the check below holds whatever level the shipped mixer
    // gives full volume.
    const float fullMusic = Mixer("MusicVolume");
    Find<ui::SettingsButton>()->button()->Press();
    Step(1);
    auto* settings = Find<ui::SettingsPopup>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->musicValue->text(), "100%");

    settings->musicDown->Press();
    EXPECT_EQ(settings->musicValue->text(), "90%");
    // Volume maps to decibels as 20 * log10(volume): one step down to 0.9 is about 0.92 dB below
    // the baseline.
    EXPECT_NEAR(Mixer("MusicVolume"), fullMusic + 20 * std::log10(0.9f), 0.01);
    // From 90%, nine presses reach 0 and the other three must change nothing.
    for (int i = 0; i < 12; ++i) settings->musicDown->Press();  // held at 0
    EXPECT_EQ(settings->musicValue->text(), "0%");
    // The logarithm has no finite value at volume 0, so silence is a fixed decibel constant.
    EXPECT_EQ(Mixer("MusicVolume"), engine::kSilentDecibels);
    settings->effectsDown->Press();
    EXPECT_EQ(settings->effectsValue->text(), "90%");
    settings->vibrationButton->Press();
    EXPECT_EQ(settings->vibrationValue->text(), "OFF");
    platform.recordingVibrator().calls.clear();  // switching off stops what was under way
    settings->paletteButton->Press();
    EXPECT_EQ(settings->paletteValue->text(), "ON");

    // Vibration off: no request reaches the device.
    Vibration::Vibrate(40);
    // Both forms of request, a single duration and a pattern, have to be stopped by the switch.
    Vibration::Vibrate({10, 20}, -1);
    EXPECT_TRUE(platform.recordingVibrator().calls.empty());
    // The palette is worn by the shared materials.
    EXPECT_EQ(assets.Load<engine::Material>("materials/door_frame.json")->color(), Hex("#4C4C4C"));

    // Nothing was confirmed or closed before this point: each press has already written the
    // settings to their own key.
    const std::string stored = platform.preferences().GetString("tessel-settings").value_or("");
    const nlohmann::json s = nlohmann::json::parse(stored);
    EXPECT_EQ(s["musicVolume"], 0);
    // The volume is a float, and 0.9f widened to double is about 0.89999998, so an exact
    // comparison with 0.9 would fail.
    EXPECT_NEAR(s["effectsVolume"].get<double>(), 0.9, 1e-6);
    EXPECT_EQ(s["vibration"], false);
    EXPECT_EQ(s["colourBlindPalette"], true);
    // If no save document has been written yet, an empty object takes its place, and the checks
    // for absent keys still hold.
    const nlohmann::json save =
        nlohmann::json::parse(platform.preferences().GetString("TesselSaveData").value_or("{}"));
    for (const char* key : {"musicVolume", "vibration", "colourBlindPalette"})
        EXPECT_FALSE(save.contains(key)) << "the save document keeps its shape";

    // Taking the palette off puts the designers' colours back.
    settings->paletteButton->Press();
    EXPECT_EQ(assets.Load<engine::Material>("materials/door_frame.json")->color(), Hex("#F0803C"));
}

TEST_F(PauseSettingsResultTest, UnreadableStoredSettingsAreHandedBackToTheStoreAndTheDefaultsApply) {
    // This is well-formed JSON, yet it counts as unreadable because of its value: full volume is
    // 1, and 7 lies outside what the settings accept.
    platform.preferences().SetString("tessel-settings", R"({"musicVolume": 7})");
    engine.LoadSceneNow(0);  // the services carry over: the settings were read at start-up
    EXPECT_EQ(Settings().current().musicVolume, 1.f);

    // A second controller on the same persistence service reads the store as it is now, which the
    // running one no longer does.
    ts::settings::SettingsController fresh(
        ServiceManager::Get<corvant::plinth::services::persistence::PersistenceService>(), nullptr,
        nullptr);
    EXPECT_EQ(fresh.current(), ts::settings::GameSettings{});
    // The unreadable text went back to the store, which keeps it outside its values.
    const auto& damaged =
        static_cast<platform::headless::MemoryPreferencesStore&>(platform.preferences()).damaged();
    // The store must keep the key and the exact text it was handed, so that the player's data is
    // not lost when the defaults take over.
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged[0].key, "tessel-settings");
    EXPECT_EQ(damaged[0].text, R"({"musicVolume": 7})");
    EXPECT_GT(log.CountContaining(engine::LogLevel::Warning, "tessel-settings"), 0u);
}

// Adds a finished match to the scene fixture. Die can be called more than once in a test: each
// call starts a match from the scene as it stands and ends it.
class ResultScreenTest : public PauseSettingsResultTest {
  protected:
    void Die() {
        StartMatch();
        Player().GiveUp();
        Step(40);  // the result screen scales in
    }
};

TEST_F(ResultScreenTest, ShareSendsTheDistanceToTheShareSheet) {
    Die();
    auto* result = Find<ui::MatchResultPopup>();
    ASSERT_NE(result, nullptr);
    auto* share = Find<ui::ShareScoreButton>();
    ASSERT_NE(share, nullptr);
    share->sceneObject().GetComponent<engine::Button>()->Press();
    const auto& shared = platform.recordingShare().shared;
    ASSERT_EQ(shared.size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this sentence. Whatever follows the sentence is left open.
    EXPECT_EQ(shared[0].rfind("I climbed " + std::to_string(result->score()) + "m in Tessel", 0),
              0u)
        << shared[0];
}

// Natively the replays are files already: the button is only there where the platform offers the
// last match's replay (the browser), and a press hands it over.
TEST_F(ResultScreenTest, SaveReplayShowsOnlyWhereThePlatformOffersReplays) {
    // Searches by name among inactive objects too, so a hidden button is told apart from a missing
    // one. It searches afresh on each call because the second match brings up another result
    // screen.
    auto saveButton = [&]() -> engine::Button* {
        for (auto* b : engine.FindObjectsOfType<engine::Button>(true))
            if (b->sceneObject().name() == "SaveReplayButton") return b;
        return nullptr;
    };
    Die();
    ASSERT_NE(saveButton(), nullptr);
    EXPECT_FALSE(saveButton()->sceneObject().activeSelf());

    // Changed between two matches, so the next result screen has to ask the platform again.
    // Closing the old screen and running three frames clears the way for a new match.
    platform.offersReplays = true;
    ServiceManager::Get<PopupService>()->HidePopup<ui::MatchResultPopup>();
    Step(3);
    Die();
    // Stronger than activeSelf: the parents must be active as well, so the player really sees the
    // button.
    ASSERT_TRUE(saveButton()->sceneObject().ActiveInHierarchy());
    saveButton()->Press();
    EXPECT_EQ(platform.savedReplays, 1);
}

TEST_F(ResultScreenTest, TheAdButtonShowsOnlyWhenOfferedAndReadyAndItsRewardReachesAnalytics) {
    Die();
    // One and a half seconds puts readiness beyond doubt, so the button can be hidden only because
    // no ads are offered.
    Step(90);  // the demo placement is ready after a second
    engine::Button* adButton = nullptr;
    for (auto* b : engine.FindObjectsOfType<engine::Button>(true))
        if (b->sceneObject().name() == "AdButton") adButton = b;
    ASSERT_NE(adButton, nullptr);
    EXPECT_FALSE(adButton->sceneObject().activeSelf()) << "the shipped data offers no ads";

    // The demo switch offers the video: the next result screen shows the button once it is ready.
    assets.Load<corvant::plinth::services::ads::AdsSettings>("ads/ads_settings.json")
        ->offerRewardedVideo = true;
    // The offer is changed on the loaded settings asset, which the game shares, so the next result
    // screen sees it without a reload.
    ServiceManager::Get<PopupService>()->HidePopup<ui::MatchResultPopup>();
    Step(3);
    Die();
    adButton = nullptr;
    for (auto* b : engine.FindObjectsOfType<engine::Button>(true))
        if (b->sceneObject().name() == "AdButton") adButton = b;
    ASSERT_NE(adButton, nullptr);
    EXPECT_FALSE(adButton->sceneObject().activeSelf()) << "not ready yet";
    // Die leaves 40 frames after giving up, about 0.67 s and short of the one second the placement
    // needs. These 60 bring it to 100 frames, about 1.67 s.
    Step(60);
    ASSERT_TRUE(adButton->sceneObject().ActiveInHierarchy());
    adButton->Press();
    // Gives the demo video four seconds to play through and grant its reward.
    Step(4 * 60);

    auto* analytics = corvant::plinth::services::analytics::AnalyticsClient::Current();
    // Recent lines are kept by the local client, not offered by the general interface, so the cast
    // also checks that this client is the one in use.
    auto* local =
        dynamic_cast<corvant::plinth::services::analytics::LocalAnalyticsClient*>(analytics);
    ASSERT_NE(local, nullptr);
    bool rewarded = false;
    // Every line is one JSON event. value() with a default lets events without these keys pass by
    // instead of throwing, and one match anywhere is enough.
    for (const std::string& line : local->recentLines()) {
        const nlohmann::json e = nlohmann::json::parse(line);
        rewarded = rewarded ||
                   (e.value("event", "") == "ad" && e.value("action", "") == "reward-received" &&
                    e.value("type", "") == "rewarded-video");
    }
    EXPECT_TRUE(rewarded);
    assets.Load<corvant::plinth::services::ads::AdsSettings>("ads/ads_settings.json")
        ->offerRewardedVideo = false;
}

}  // namespace
