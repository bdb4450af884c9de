// The tutorial arrows of the shipped template on a character: hidden until the first turn, the
// taken direction pulsing, the turnable directions shown and the others faded, dimming after
// swipesBeforeFade turns.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/player_module/player_tutorial_arrow_controller.h"
#include "game/register_components.h"
#include "grids/grid_mover.h"

namespace pm = corvant::tessel::ingame_scene::player_module;
using pm::PlayerTutorialArrow;
using pm::PlayerTutorialArrowController;

namespace {

// A power of two, so the step is exact in binary and 64 frames add up to one second without
// rounding drift.
constexpr float kDt = 1.f / 64.f;
const engine::Vec2 kUp{0, 1}, kLeft{-1, 0}, kRight{1, 0};

// A bare player with just the parts the arrows need: a mover to report turns, a PlayerBody that
// points to it, and the arrows template as a child. The tests make turns with Turn, let time pass
// with Run, and read each arrow's colour and opacity from its material.
struct Character {
    engine::Engine engine;
    engine::AssetDatabase db{TESSEL_SOURCE_ASSETS};
    corvant::grids::GridMover* mover = nullptr;
    PlayerTutorialArrowController* controller = nullptr;

    explicit Character(int32_t swipesBeforeFade = 4) {
        engine.SetFailFast(true);
        engine.SetAssets(&db);
        corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
        engine::SceneObject* player = engine.CreateObject("Player");
        mover = player->AddComponent<corvant::grids::GridMover>();
        // The mover stands still, so the tests decide when a turn happens and between which
        // directions.
        mover->canMove = false;
        // The body has to be above the arrows before the first frame, since the controller looks
        // for it when it starts and throws if there is none.
        player->AddComponent<pm::PlayerBody>()->mover = mover;
        engine::SceneObject* arrows =
            engine::Instantiate("templates/tutorial/tutorial_arrows.template.json", player);
        controller = arrows->GetComponent<PlayerTutorialArrowController>();
        controller->swipesBeforeFade = swipesBeforeFade;
        engine.Frame(kDt);  // the controller starts
    }
    // Raises the mover's notification directly. The caller passes the old direction too and has to
    // keep track of it between turns.
    void Turn(engine::Vec2 from, engine::Vec2 to) { mover->DirectionChanged(from, to); }
    void Run(float seconds) {
        // Adding a half rounds to the nearest whole frame: 0.1 s is 6.4 steps and runs 6 frames,
        // 0.9 s is 57.6 and runs 58. Together they make exactly one second.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) engine.Frame(kDt);
    }
    static engine::Material& Mat(const engine::Ref<PlayerTutorialArrow>& a) {
        return a->renderer()->material();
    }
    static engine::Color Glow(const engine::Ref<PlayerTutorialArrow>& a) {
        return Mat(a).GetColor(PlayerTutorialArrow::EmissionId);
    }
    static float Alpha(const engine::Ref<PlayerTutorialArrow>& a) { return Mat(a).alpha(); }
};

TEST(TutorialArrowsTest, HiddenUntilTheFirstTurnThenLitAlongTheTurnableDirections) {
    Character c;
    auto& k = *c.controller;
    for (auto* arrow : {&k.up, &k.down, &k.left, &k.right}) {
        EXPECT_EQ(Character::Glow(*arrow), (*arrow)->hideColor);
        EXPECT_FLOAT_EQ(Character::Alpha(*arrow), 0);
    }
    // Time alone must not start anything; the first turn does.
    c.Run(1.f);
    EXPECT_FALSE(k.left->scaleTween().IsActive());

    c.Turn(kUp, kLeft);  // now walking horizontally: up and down are the next turns
    EXPECT_TRUE(k.left->scaleTween().IsActive());
    EXPECT_FALSE(k.up->scaleTween().IsActive());
    EXPECT_EQ(k.swipesMade(), 1);
    // Stops partway through the pulse, while the arrow is still larger than its normal scale. The
    // next 0.9 s lets the pulse and the fades finish.
    c.Run(0.1f);
    EXPECT_GT(k.left->sceneObject().localScale().x, 1.f);  // the pulse
    c.Run(0.9f);
    EXPECT_EQ(k.left->sceneObject().localScale(), engine::Vec3(1, 1, 1));
    // Colour and opacity are separate: the two arrows that end up transparent have taken the shown
    // colour as well.
    for (auto* arrow : {&k.up, &k.down, &k.left, &k.right})
        EXPECT_EQ(Character::Glow(*arrow), (*arrow)->showColor);
    EXPECT_FLOAT_EQ(Character::Alpha(k.up), 1);
    EXPECT_FLOAT_EQ(Character::Alpha(k.down), 1);
    EXPECT_FLOAT_EQ(Character::Alpha(k.left), 0);
    EXPECT_FLOAT_EQ(Character::Alpha(k.right), 0);
}

// Runs with the threshold at the very first turn and at the default of four, since with one turn
// the arrows must go from hidden to faded without passing through the shown colour.
TEST(TutorialArrowsTest, DimAtTheSetTurnAndKeepFollowingTurnsAfter) {
    for (int32_t swipesBeforeFade : {1, 4}) {
        SCOPED_TRACE(swipesBeforeFade);
        Character c(swipesBeforeFade);
        auto& k = *c.controller;
        engine::Vec2 dir = kUp;
        for (int i = 0; i < swipesBeforeFade; ++i) {
            // Turns alternate between left and up. One turn ends facing left, four end facing up,
            // so the extra turn after the loop is vertical in the first case and horizontal in the
            // second, and both axes get checked.
            const engine::Vec2 next = i % 2 == 0 ? kLeft : kUp;
            c.Turn(dir, next);
            dir = next;
            c.Run(0.1f);
            // With the fade on the first turn the arrows never glow at the shown colour.
            if (swipesBeforeFade == 1) {
                EXPECT_LE(Character::Glow(k.up).r, k.up->fadedColor.r);
            }
        }
        c.Run(0.6f);
        for (auto* arrow : {&k.up, &k.down, &k.left, &k.right})
            EXPECT_EQ(Character::Glow(*arrow), (*arrow)->fadedColor);
        // A later turn still pulses and sets the opacities, but changes the colours no more.
        c.Turn(dir, dir == kUp ? kRight : kUp);
        c.Run(1.f);
        EXPECT_EQ(k.swipesMade(), swipesBeforeFade + 1);
        EXPECT_EQ(Character::Glow(k.right), k.right->fadedColor);
        // dir was not updated for the last turn, so it still holds the direction before it: up
        // means the character has just turned right and now walks horizontally.
        const bool horizontal = dir == kUp;
        EXPECT_FLOAT_EQ(Character::Alpha(k.up), horizontal ? 1.f : 0.f);
        EXPECT_FLOAT_EQ(Character::Alpha(k.left), horizontal ? 0.f : 1.f);
    }
}

TEST(TutorialArrowsTest, ASecondTurnWithinTheFadeTakesOverFromWhereTheOpacitiesStand) {
    Character c;
    auto& k = *c.controller;
    c.Turn(kUp, kLeft);
    c.Run(1.f);  // up and down shown, left and right faded out
    c.Turn(kLeft, kUp);
    c.Run(0.1f);
    // Copied before the next turn, so that it still refers to this fade once the arrow has been
    // given another. Despite its name, hideTween is here bringing the left arrow into view.
    const engine::Tween firstFade = k.left->hideTween();
    const float leftBefore = Character::Alpha(k.left);
    const float upBefore = Character::Alpha(k.up);
    EXPECT_GT(leftBefore, 0.f);  // halfway through its 0.2 s fade in
    EXPECT_LT(upBefore, 1.f);    // early in its 0.8 s fade out

    c.Turn(kUp, kLeft);
    EXPECT_FALSE(firstFade.IsActive());
    // No frame has run since the turn, so an equal opacity shows that the new fade starts from the
    // current value and does not jump to an end value first.
    EXPECT_FLOAT_EQ(Character::Alpha(k.left), leftBefore);
    // A single frame is enough to show that both opacities have changed direction.
    c.Run(kDt);
    EXPECT_LT(Character::Alpha(k.left), leftBefore);
    EXPECT_GT(Character::Alpha(k.up), upBefore);
    // 14 frames, about 0.22 s, have now passed since the turn: longer than the 0.2 s fade in, so
    // up and down are complete, but well inside the 0.8 s fade out, so left is still partly
    // visible.
    c.Run(0.2f);
    EXPECT_FLOAT_EQ(Character::Alpha(k.up), 1);
    EXPECT_FLOAT_EQ(Character::Alpha(k.down), 1);
    EXPECT_GT(Character::Alpha(k.left), 0.f);
    c.Run(0.7f);
    EXPECT_FLOAT_EQ(Character::Alpha(k.left), 0);
    EXPECT_FLOAT_EQ(Character::Alpha(k.right), 0);
}

// A zero direction lies on neither axis, so no arrow is ruled out as a next turn and there is no
// taken direction to pulse.
TEST(TutorialArrowsTest, ATurnWithNoDirectionShowsAllArrowsAndPulsesNone) {
    Character c;
    auto& k = *c.controller;
    c.Turn(kUp, {0, 0});
    c.Run(1.f);
    for (auto* arrow : {&k.up, &k.down, &k.left, &k.right}) {
        EXPECT_FALSE((*arrow)->scaleTween().IsActive());
        EXPECT_FLOAT_EQ(Character::Alpha(*arrow), 1);
    }
}

TEST(TutorialArrowsTest, AControllerWithoutACharacterSaysSo) {
    engine::Engine engine;
    engine.SetFailFast(true);
    engine::AssetDatabase db{TESSEL_SOURCE_ASSETS};
    engine.SetAssets(&db);
    corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
    // Instantiated without a parent, so there is no PlayerBody above the arrows. The error appears
    // in the first frame, when the controller starts, and fail-fast lets it come out of Frame to
    // be caught here.
    engine::Instantiate("templates/tutorial/tutorial_arrows.template.json");
    try {
        engine.Frame(kDt);
        FAIL() << "expected an error";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("needs a PlayerBody above it"), std::string::npos);
    }
}

}  // namespace
