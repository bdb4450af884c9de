// Start-up and the match flow on the shipped in-game scene, headless.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/audio/bgm/internal/bgm_track_player.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "game/flag_ids.h"
#include "game/ingame_scene/camera_module/camera_controller.h"
#include "game/ingame_scene/grid_follow_player.h"
#include "game/ingame_scene/hazards/approaching_hazard.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/ingame_scene/ui/currency_indicator.h"
#include "game/ingame_scene/ui/help_popup.h"
#include "game/ingame_scene/ui/main_menu_ui_popup.h"
#include "game/ingame_scene/ui/match_result_popup.h"
#include "game/ingame_scene/ui/scores_hud_popup.h"
#include "game/metagame/tessel_match.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/quests/tessel_quest_service.h"
#include "game/register_components.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "platform/headless/headless_platform.h"

namespace {

using corvant::plinth::services::ServiceManager;
using corvant::plinth::services::popups::PopupService;
namespace ts = corvant::tessel;
namespace ui = corvant::tessel::ingame_scene::ui;

// Runs the real project without a window. Every test gets its own engine and scene, but the
// component registry and the service lookup are global, so the tests reach services through
// ServiceManager and not through the fixture.
class MatchFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The component types have to be registered before the scene loads, because its objects
        // are built from them. The platform and assets are likewise handed to the engine before
        // the settings are applied.
        ts::RegisterGameComponents(engine::ComponentRegistry::Global());
        engine.SetPlatform(&platform);
        engine.SetAssets(&assets);
        assets.Load<engine::ProjectSettings>("project.json")->Apply(engine);
        engine.LoadSceneNow(0);
        // Lets the loaded objects start, so that the accessors below find a running scene, a
        // player and the popups.
        Step(2);
    }
    // Runs at a fixed 60 frames a second, so frame counts in the tests are times: Step(30) is half
    // a second.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.f / 60);
    }
    // This and the next accessors look their object up anew at every call. A retry replaces the
    // scene, so a reference taken from Scene() or Player() must not be used after Retry(), while a
    // service may be kept.
    ts::TesselGameService& Game() { return *ServiceManager::Get<ts::TesselGameService>(); }
    ts::ingame_scene::TesselIngameScene& Scene() { return *Game().ActiveScene(); }
    ts::ingame_scene::player_module::Player& Player() { return *Scene().player(); }
    PopupService& Popups() { return *ServiceManager::Get<PopupService>(); }
    bool Shown(std::type_index t) { return Popups().IsShown(t); }
    // Turns the character, as the first swipe does.
    void Turn() { Player().Body()->Mover().TurnTo({-1, 0}); }
    // A hit by the approaching hazard.
    void Kill() {
        // Hands the hit straight to the player, so no frames are needed for the hazard to climb to
        // it. The scene refers to the hazard by its mover; the Hazard component sits on the same
        // object.
        Player().HitBy(
            *Scene().hazard->sceneObject().GetComponent<ts::ingame_scene::hazards::Hazard>());
    }
    // Frames past the death beat, after which the result screen is up.
    static constexpr int kBeatFrames =
        static_cast<int>(ts::ingame_scene::TesselIngameScene::kDeathBeat * 60) + 2;
    // Closing the result screen is what sets off the reload, and the frames after it let the new
    // scene load and start.
    void Retry() {
        Popups().HidePopup<ui::MatchResultPopup>();
        Step(3);
    }
    // The first match of the run, past its help screen, lost at once, and the scene reloaded.
    void PlayAMatchAndRetry() {
        Turn();
        // The help screen comes up in the frame after the first turn, so it cannot be hidden
        // before this step.
        Step(1);
        Popups().HidePopup<ui::HelpPopup>();
        Step(2);
        Kill();
        Step(kBeatFrames);
        Retry();
    }

    // The log, platform and assets are declared ahead of the engine, so they are destroyed after
    // it; the engine is given pointers to the last two.
    engine::CapturingSink log;
    platform::headless::HeadlessPlatform platform;
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    engine::Engine engine;
};

TEST_F(MatchFlowTest, ACoinPaidPunchesTheHudCounterAndItsIcon) {
    auto* counter = engine.FindObjectOfType<ui::CurrencyIndicator>();
    ASSERT_NE(counter, nullptr);
    engine::SceneObject& coins = counter->sceneObject();
    engine::SceneObject& icon = *coins.parent()->Find("CoinIcon");
    // The counter's resting size is measured, as the scene may scale it; the icon is expected to
    // rest at exactly 1.
    const engine::Vec3 size = coins.localScale();
    ServiceManager::Get<ts::metagame::TesselMetagameService>()->GainCurrency(1);
    // Six frames are a tenth of a second, which falls in the middle of the punch. The thirty after
    // them outlast it, and both scales must then be exactly back, with no remainder that could add
    // up over many coins.
    Step(6);
    EXPECT_GT(coins.localScale().x, size.x);
    EXPECT_GT(icon.localScale().x, 1.f);
    Step(30);
    EXPECT_EQ(coins.localScale(), size);
    EXPECT_EQ(icon.localScale(), (engine::Vec3{1, 1, 1}));
    // Spending does not punch.
    ServiceManager::Get<ts::metagame::TesselMetagameService>()->SpendCurrency(1);
    // The same moment at which a gain showed a larger counter.
    Step(6);
    EXPECT_EQ(coins.localScale(), size);
}

// The scene asks for "main" from the menu on; a reload asks again, and the tracks play on.
TEST_F(MatchFlowTest, TheMusicPlaysFromTheMenuOnAndKeepsPlayingOverAReload) {
    using corvant::plinth::services::audio::AudioService;
    using corvant::plinth::services::audio::bgm::internal::BGMTrackPlayer;
    // Returns the players themselves and not just their number, so that the lists from before and
    // after the reload can be compared object by object.
    auto playing = [] {
        std::vector<BGMTrackPlayer*> out;
        for (BGMTrackPlayer* p : ServiceManager::Get<AudioService>()
                                     ->sceneObject()
                                     .GetComponentsInChildren<BGMTrackPlayer>(false))
            if (p->source && p->source->isPlaying()) out.push_back(p);
        return out;
    };
    // One second of play. The check for more than 0.5 s on the track's clock leaves room for a
    // late start.
    Step(60);
    const std::vector<BGMTrackPlayer*> tracks = playing();
    ASSERT_EQ(tracks.size(), 2u);  // the base and the danger layer
    const float before = tracks[0]->source->time();
    EXPECT_GT(before, 0.5f);

    PlayAMatchAndRetry();
    Step(10);
    // Equal pointers in equal order: the same two players are still sounding, not new ones in
    // their place.
    EXPECT_EQ(playing(), tracks);
    EXPECT_GT(tracks[0]->source->time(), before);  // not started again
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
}

TEST_F(MatchFlowTest, StartUpBringsTheServicesUpOnceAndReloadsKeepThem) {
    // The fourteen of start-up; effects need no service of their own.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Spawned Service"), 14u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "VfxService"), 0u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
    EXPECT_TRUE(Shown(typeid(ui::MainMenuUiPopup)));
    EXPECT_TRUE(Shown(typeid(ui::ScoresHudPopup)));
    // A Ref becomes empty when its object is destroyed, which a plain pointer could not tell.
    engine::Ref<ts::ingame_scene::TesselIngameScene> firstScene(&Scene());
    // Plain pointers will do for the service and the registry, as they are expected to survive and
    // are merely compared.
    auto* meta = ServiceManager::Get<ts::metagame::TesselMetagameService>();
    auto* registry = ServiceManager::Instance();
    // The character waits in its intro state, where the match began.
    EXPECT_FALSE(Player().Body()->Mover().canMove);
    // The start position is what the match's distance is measured from, so it must be the cell
    // where the character stands before it has moved.
    EXPECT_EQ(Player().startingPos, Player().Body()->Mover().GridPos());

    PlayAMatchAndRetry();

    // The log covers the whole test, so a total that is still fourteen means the reload spawned
    // none.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "Spawned Service"), 14u);
    EXPECT_EQ(ServiceManager::Instance(), registry);
    EXPECT_EQ(ServiceManager::Get<ts::metagame::TesselMetagameService>(), meta);
    ASSERT_NE(Game().ActiveScene(), nullptr);
    EXPECT_FALSE(firstScene);  // the old scene is gone; its memory may hold the new one
    // The game service must hand out the new scene's grid, not the one that went away with the old
    // scene.
    EXPECT_EQ(&Game().ActiveGrid(), &Scene().WorldGrid());
    EXPECT_TRUE(Shown(typeid(ui::MainMenuUiPopup)));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
}

TEST_F(MatchFlowTest, TheHelpScreenHoldsTheFirstMatchOnlyAndTheMenuFadesAway) {
    auto* flags = ServiceManager::Get<corvant::plinth::services::flags::FlagService>();
    Turn();
    Step(1);
    EXPECT_TRUE(flags->IsRaised(ts::FlagIds::GameIsInMatch));
    EXPECT_TRUE(Shown(typeid(ui::HelpPopup)));
    // Half a second with the help still open: the menu has time to fade out, yet the character
    // stays held however long the help is up.
    Step(30);
    EXPECT_FALSE(Player().Body()->Mover().canMove);
    EXPECT_FALSE(Shown(typeid(ui::MainMenuUiPopup)));  // faded out and hidden
    // Closing the help is what frees the character, one frame later.
    Popups().HidePopup<ui::HelpPopup>();
    Step(1);
    EXPECT_TRUE(Player().Body()->Mover().canMove);

    Kill();
    Step(kBeatFrames);
    // The match is over once the death beat has passed, before the player leaves the result
    // screen.
    EXPECT_FALSE(flags->IsRaised(ts::FlagIds::GameIsInMatch));
    Retry();
    // The second match of the same run: no help this time, so the character is free one frame
    // after the turn without anything being closed.
    Turn();
    Step(1);
    EXPECT_FALSE(Shown(typeid(ui::HelpPopup)));
    EXPECT_TRUE(Player().Body()->Mover().canMove);
}

TEST_F(MatchFlowTest, TheHazardIsPulledUpOnlyWhenItIsFurtherBehindThanItsDistance) {
    // The target is the cell straight below the room's start, by the minimum distance. With a
    // start at (0, 20) and a distance of 10 it would be (0, 10).
    ts::ingame_scene::rooms::Room& room = *Scene().CurrentRoom();
    const engine::Vec2Int target =
        room.StartPosition() - engine::Vec2Int{0, Scene().mainHazardMinDistance};
    corvant::grids::GridMover& hazard = *Scene().hazard;

    // Three columns to the side, so that a needless pull would show: it would bring the hazard
    // back to the target's column although the row is already right.
    hazard.MoveToInstant(target + engine::Vec2Int{3, 0});
    Scene().OnRoomChangedTo(room);
    EXPECT_EQ(hazard.GridPos(),
              (target + engine::Vec2Int{3, 0}).ToVec2());  // at target.y: left alone

    hazard.MoveToInstant(target - engine::Vec2Int{0, 1});
    hazard.MoveTo(target);  // gridPos is a whole cell; nudge it to half a row behind
    // Now the hazard has come from below the target's row, and the room change must leave it on
    // the target cell itself.
    Scene().OnRoomChangedTo(room);
    EXPECT_EQ(hazard.GridPos(), target.ToVec2());
}

TEST_F(MatchFlowTest, TheMatchRecordsPiecesAndDistanceAndTheResultShowsThem) {
    auto* meta = ServiceManager::Get<ts::metagame::TesselMetagameService>();
    auto* quests = ServiceManager::Get<ts::quests::TesselQuestService>();
    // The balance is read first and compared later, so the test does not depend on what a new
    // player owns.
    const int32_t coinsBefore = meta->Currency();
    Turn();
    Step(1);
    Popups().HidePopup<ui::HelpPopup>();
    Step(1);
    // Three pieces collected and spent at a door.
    Player().SetPieceCount(3);
    // Spending lowers the count the player holds but not the match's tally, which is still 3 at
    // the end.
    Player().SetPieceCount(0);
    // 12.9 cells from the start.
    Player().RegisterStartPosition(Player().Body()->Mover().GridPos() - engine::Vec2{0, 12.9f});
    // Taken before the death and read after the beat. This is allowed because the scene is not
    // reloaded until Retry(), which this test never calls.
    ts::metagame::TesselMatch& match = *Scene().match();
    Kill();
    // One frame is far inside the beat, which lasts kDeathBeat seconds.
    Step(1);
    // The death beat: the board stays in view, the camera shakes, the result waits.
    EXPECT_FALSE(Shown(typeid(ui::MatchResultPopup)));
    EXPECT_TRUE(engine.FindObjectOfType<ts::ingame_scene::camera_module::CameraController>()
                    ->Shaking());
    Step(kBeatFrames);
    EXPECT_EQ(match.GetCollectedOrbs(), 3);
    // Whole cells count: 12.9 is cut to 12, not rounded to 13.
    EXPECT_EQ(match.GetScore(), 12);
    EXPECT_TRUE(match.BeatHighScore());
    // The record is already in the service when the result is shown, so the match must have judged
    // BeatHighScore() against the older value.
    EXPECT_EQ(meta->HighScore(), 12);
    EXPECT_EQ(meta->Currency(), coinsBefore);  // a match pays nothing at its end
    ASSERT_TRUE(Shown(typeid(ui::MatchResultPopup)));
    auto* result = engine.FindObjectOfType<ui::MatchResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->scoreText->text(), "12m");
    EXPECT_TRUE(result->newHighScoreText->activeSelf());
    EXPECT_TRUE(log.Contains("Player Dead"));
    (void)quests;
}

TEST_F(MatchFlowTest, TheResultSaysWhatEndedTheMatch) {
    namespace hz = ts::ingame_scene::hazards;
    // The deaths are stored as functions because they must run in their own match. Player(),
    // Scene() and the room's hazards are then looked up in the scene that is current at that time,
    // not in the one present when the table is built.
    struct Case {
        const char* line;
        engine::Function<void()> die;
    };
    // A hazard of the first room that is neither the rising wall nor a shot: a wall.
    auto roomHazard = [this]() -> hz::Hazard& {
        // Takes the first hazard that fits. If there is none it throws, which fails the test, as
        // there is no reference it could return.
        for (hz::Hazard* h : engine.FindObjectsOfType<hz::Hazard>())
            if (!h->IsProjectile() && !h->GetComponent<hz::ApproachingHazard>()) return *h;
        throw std::runtime_error("no wall");
    };
    Case cases[] = {
        {"Walked into a wall", [&] { Player().HitBy(roomHazard()); }},
        {"Caught by the rising wall", [&] { Kill(); }},
        {"You gave up", [&] { Player().GiveUp(); }},
        {"Hit by a shot",
         [&] {
             // A shot made from the template for this purpose. Its Hazard may sit below the root
             // object, hence the search through the children.
             engine::SceneObject* shot =
                 engine::Instantiate("templates/hazards/projectile.template.json");
             Player().HitBy(*shot->GetComponentInChildren<hz::Hazard>());
         }},
        // Straight up the empty middle column into the first door, which takes one piece.
        {"The door needed 1 piece \u2014 you had 0",
         [&] {
             Player().Body()->Mover().TurnTo({0, 1});
             // Runs until a cause of death is set. The bound of 300 frames, five seconds, ends the
             // loop if the character never dies, and the check for the result screen then fails.
             for (int i = 0; i < 300 && !Player().causeOfDeath.size(); ++i) Step(1);
         }},
    };
    // The cases share one engine and follow one another as matches of a single run, so each ends
    // in Retry() to give the next a living character.
    for (Case& c : cases) {
        SCOPED_TRACE(c.line);
        Turn();
        Step(1);
        // Needed in the first round, where the help holds the match. Later rounds have no help to
        // hide.
        Popups().HidePopup<ui::HelpPopup>();
        Step(1);
        c.die();
        Step(kBeatFrames);
        ASSERT_TRUE(Shown(typeid(ui::MatchResultPopup)));
        auto* result = engine.FindObjectOfType<ui::MatchResultPopup>();
        // Both pointers are checked before the text is read through them.
        ASSERT_TRUE(result && result->causeText);
        EXPECT_EQ(result->causeText->text(), c.line);
        Retry();
    }
}

TEST_F(MatchFlowTest, IndicatorsShowTheBalanceAndBestAndFollowTheirChanges) {
    auto* meta = ServiceManager::Get<ts::metagame::TesselMetagameService>();
    auto* coins = engine.FindObjectOfType<ui::CurrencyIndicator>();
    auto* best = engine.FindObjectOfType<ui::HighScoreIndicator>();
    ASSERT_TRUE(coins && best);
    // No frame runs between the gain and the check, so the indicator has to follow the change at
    // once.
    meta->GainCurrency(7);
    EXPECT_EQ(coins->GetComponent<engine::Text>()->text(), std::to_string(meta->Currency()));
    // One made after the change reads the service when it starts.
    auto* late = engine.CreateObject("Late", &coins->sceneObject());
    late->AddComponent<engine::Text>();
    late->AddComponent<ui::CurrencyIndicator>();
    // The indicator reads the balance when it starts, which takes a frame.
    Step(1);
    EXPECT_EQ(late->GetComponent<engine::Text>()->text(), std::to_string(meta->Currency()));
    EXPECT_EQ(best->GetComponent<engine::Text>()->text(), std::to_string(meta->HighScore()));
}

TEST_F(MatchFlowTest, AFollowerKeepsItsOffsetInsideTheRoomLessItsBorder) {
    auto& mover = Player().Body()->Mover();
    auto* follower = engine.CreateObject("Follower");
    // Starts on the character itself, so the offset it keeps is zero and its column can be
    // compared directly with the character's.
    follower->SetPosition(Player().Body()->sceneObject().position());
    auto* follow = follower->AddComponent<ts::ingame_scene::GridFollowPlayer>();
    follow->border = 3;
    Step(1);
    ts::ingame_scene::rooms::Room& room = *Scene().CurrentRoom();
    // The leftmost column the follower may reach: the room's centre less half its width, plus the
    // border. A room 12 wide around 0 gives 3 + 0 - 6 = -3.
    const float left = 3.f + static_cast<float>(room.Position().x - room.Size().x / 2);
    const float startY = Scene().WorldGrid().WorldToGrid(follower->position()).y;
    // One column inside the room's edge, -5 in that example. This is beyond the limit, so the
    // follower must stop at -3.
    mover.MoveToInstant(
        {room.Position().x - room.Size().x / 2 + 1, static_cast<int32_t>(mover.GridPos().y)});
    // Two seconds, enough for the gliding follower to settle within the tolerance.
    Step(120);
    EXPECT_NEAR(Scene().WorldGrid().WorldToGrid(follower->position()).x, left, 1e-3);
    EXPECT_NEAR(Scene().WorldGrid().WorldToGrid(follower->position()).y, startY, 1e-3);
    // Column 0 is within the limits, so the border no longer matters and the zero offset brings
    // the follower to 0 as well.
    mover.MoveToInstant({0, static_cast<int32_t>(mover.GridPos().y)});
    Step(120);
    EXPECT_NEAR(Scene().WorldGrid().WorldToGrid(follower->position()).x, 0, 1e-3);
}

}  // namespace
