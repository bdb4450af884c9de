/*
 * Collectable pieces, the piece counter text and the turning of the character's model are tested
 * with a walking player in the shared fixture. Pieces are placed ahead of the character, the match
 * is started, and frames run until the collection shows in the piece count, the tail or the coins.
 * The counter and model tests skip the walk and drive the player or its mover directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/ingame_scene/pieces/piece_proxy.h"
#include "game/ingame_scene/player_module/player_animator.h"
#include "game/ingame_scene/player_module/player_fixture.h"
#include "game/ingame_scene/player_module/player_piece_counter_text.h"

using namespace playertest;

namespace {

class PiecesTest : public ::testing::Test, public PlayerFixture {
  protected:
    PiecesTest() { StartPlayer(); }
};

TEST_F(PiecesTest, APieceIsCollectedOnceFliesIntoTheCharacterAndSwitchesOffAfterItsAnimation) {
    pieces::CollectablePiece* piece = MakePiece({0, 2});
    // A second collider of the same piece: still one collection.
    engine::SceneObject* extra = engine.CreateObject("Extra", &piece->sceneObject());
    extra->SetLayer(engine::Layers::NameToLayer("Piece"));
    extra->SetLocalPosition({0, 0, 0.3f});
    extra->AddComponent<engine::SphereCollider>()->isTrigger = true;
    extra->AddComponent<pieces::PieceProxy>();
    int collected = 0;
    piece->CollectedEvent.AddListener([&] { ++collected; });
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return collected > 0; }, 2));
    const float at = Now();
    mover->canMove = false;  // a standing character, so that the flight can be measured
    EXPECT_EQ(piece->player(), player.get());
    EXPECT_FALSE(piece->hitbox->enabled());
    EXPECT_EQ(player->PieceCount(), 1);
    // The tail may grow later than the count, so elements still waiting to spawn are added to
    // those already there.
    EXPECT_EQ(tail->QueuedUpSpawns() + static_cast<int>(tail->ElementCount()), 1);

    auto distance = [&] { return Vec3::Distance(piece->sceneObject().position(), body->Center()); };
    RunFor(0.2f);  // the punch; then it shrinks and flies
    EXPECT_TRUE(piece->goToPlayer());
    const float before = distance();
    RunFor(0.25f);
    // 0.45 s after the collection the piece has covered more than three quarters of the distance
    // left after the punch.
    EXPECT_LT(distance(), before * 0.25f);
    ASSERT_TRUE(RunUntil([&] { return !piece->sceneObject().activeSelf(); }, 2));
    EXPECT_NEAR(Now() - at, 1.45f, 2 * kDt);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(player->PieceCount(), 1);
}

// Builds a fixture of its own for each case instead of using the shared one, so coins, piece count
// and tail start afresh. The coin is paid in both cases; becomesTail decides only whether the
// count and the tail grow.
TEST(SuperPieceTest, PaysOneCoinWhetherOrNotItBecomesTail) {
    struct Case {
        bool becomesTail;
        int count;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        PlayerFixture f;
        f.StartPlayer();
        int32_t coins = 0, changes = 0;
        f.meta->CurrencyChanged.Add([&](int32_t result, int32_t) {
            coins = result;
            ++changes;
        });
        f.MakePiece({0, 1}, true, c.becomesTail);
        f.StartMatch();
        f.RunFor(1.f);
        EXPECT_EQ(coins, 1);
        // The total alone would not reveal a payment reported twice, so the notifications are
        // counted as well.
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(f.player->PieceCount(), c.count);
        EXPECT_EQ(static_cast<int>(f.tail->ElementCount()), c.count);
    }
}

TEST_F(PiecesTest, TheCounterTextShowsEachNewCountAndRestartsItsFadeFromWhereItStood) {
    assets.Write("counter.template.json", R"({ "name": "Counter", "components": [
        { "type": "CanvasGroup", "alpha": 0 },
        { "type": "PlayerPieceCounterText", "canvasGroup": "#CanvasGroup", "text": "Label#Text" } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] })");
    engine::SceneObject* o = engine::Instantiate("counter.template.json", character);
    auto* group = o->GetComponent<engine::CanvasGroup>();
    auto* text = o->Find("Label")->GetComponent<engine::Text>();
    Frames(1);
    player->SetPieceCount(4);
    EXPECT_EQ(text->text(), "4");
    RunFor(0.2f + kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    // The text rises for 0.2 s, holds for 0.5 s and fades for 0.5 s. This stops 0.25 s into the
    // fade, about halfway, where a restart from 0 can be told from one that goes on.
    RunFor(0.5f + 0.25f);
    const float fading = group->alpha();
    EXPECT_GT(fading, 0.f);
    EXPECT_LT(fading, 1.f);
    player->SetPieceCount(3);
    EXPECT_EQ(text->text(), "3");
    Frames(1);
    EXPECT_GE(group->alpha(), fading);  // rises from where it stood, not from 0
    EXPECT_LT(group->alpha(), 1.f);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    // The new count also restarts the hold, so the full 0.5 s and the whole fade pass again before
    // the text is gone.
    RunFor(0.5f + 0.5f + kDt);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
}

TEST_F(PiecesTest, TheModelFacesTheWalkingDirection) {
    engine::SceneObject* model = character->Find("Model");
    auto* animator = model->AddComponent<pm::PlayerAnimator>();
    animator->mover = mover;
    struct Case {
        Vec2 direction;
        float yaw;
    };
    // Up is one degree off the base, as the model was built.
    for (const Case c : {Case{{1, 0}, 90}, Case{{0, -1}, 180}, Case{{-1, 0}, 270}, Case{{0, 1}, 1}}) {
        mover->TurnTo(c.direction);
        RunFor(0.2f);
        EXPECT_NEAR(model->localEulerAngles().y, c.yaw, 0.01f) << c.direction.x << "," << c.direction.y;
    }
}

}  // namespace
