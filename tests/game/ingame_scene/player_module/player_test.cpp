/*
 * Tests of the character's life from the intro through walking and door opening to death, played
 * out in a small scene with real components. A test starts the player, places pieces, doors or
 * hazards on cells, starts the match and runs frames until an event counter changes. Turns and
 * hits act at once on the player's state machine, while walking, collecting and door sequences
 * need frames. Distances follow from the fixture's pace of 16 frames a cell.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_system.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/player_module/player_fixture.h"

using namespace playertest;
using Player = pm::Player;

namespace {

// Adds event recording to the fixture. The player does not exist until StartPlayer has run, so
// Listen has to come after it.
class PlayerTest : public ::testing::Test, public PlayerFixture {
  protected:
    // Records every count change, death and door opening of the player.
    void Listen() {
        player->PieceCountChanged.Add([this](int32_t end, int32_t delta) {
            counts.push_back(end);
            deltas.push_back(delta);
        });
        player->Died.Add([this] { ++died; });
        player->DoorOpened.Add([this] { ++opened; });
        player->StartedOpeningDoor.Add([this] { ++openingStarted; });
    }
    // Placed on (20, 20), far from where the tests walk, so the hazard acts only through the HitBy
    // call it is passed to. Each call makes another wall.
    corvant::tessel::ingame_scene::hazards::Hazard& AHazard() {
        return *MakeWall({20, 20})->GetComponent<corvant::tessel::ingame_scene::hazards::Hazard>();
    }

    std::vector<int32_t> counts, deltas;
    int died = 0, opened = 0, openingStarted = 0;
};

// Three turns raise one request, yet each still changes the direction, so the match sets off along
// the last one, (-1, 0).
TEST_F(PlayerTest, BeforeTheStartTurnsRequestTheMatchOnceAndTheMatchWalksTheLastDirection) {
    StartPlayer();
    int requested = 0;
    player->GameStartRequested.Add([&] { ++requested; });
    Frames(10);
    EXPECT_EQ(mover->GridPos(), Vec2(0, 0));  // the intro holds the character
    mover->TurnTo({1, 0});
    mover->TurnTo({0, -1});
    mover->TurnTo({-1, 0});
    EXPECT_EQ(requested, 1);
    Frames(10);
    EXPECT_EQ(mover->GridPos(), Vec2(0, 0));

    int moving = 0;
    player->StartedMoving.Add([&] { ++moving; });
    // Calls the state machine directly instead of the StartMatch helper, which would turn the
    // character first if its direction differed.
    player->fsm.OnGameStart();
    player->fsm.OnGameStart();  // only the intro answers
    EXPECT_TRUE(In<Player::IdleState>());
    EXPECT_EQ(moving, 1);
    // Sixteen frames of 1/64 s at 4 cells a second make exactly one cell, which allows the exact
    // comparison.
    Frames(16);
    EXPECT_EQ(mover->GridPos(), Vec2(-1, 0));
}

// The first hit arrives through the body and the second through the player, and both the player's
// and the body's death events still fire once. A late start request must not bring the dead
// character back into play.
TEST_F(PlayerTest, AHitInTheIntroKillsAndTheDeadNeitherTurnNorMoveNorDieTwice) {
    StartPlayer();
    Listen();
    int deadEvents = 0;
    body->Dead.AddListener([&] { ++deadEvents; });
    body->HitBy(AHazard());
    EXPECT_TRUE(In<Player::DeadState>());
    player->HitBy(AHazard());
    player->fsm.OnGameStart();
    EXPECT_TRUE(In<Player::DeadState>());
    EXPECT_EQ(died, 1);
    EXPECT_EQ(deadEvents, 1);
    EXPECT_TRUE(mover->DirectionLocked());
    EXPECT_FALSE(mover->CanTurnTo({1, 0}));
    Frames(32);
    EXPECT_EQ(mover->GridPos(), Vec2(0, 0));
}

TEST_F(PlayerTest, WalkingIntoAHazardKillsThroughTheHitVolume) {
    StartPlayer();
    Listen();
    MakeWall({0, 2});
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return died > 0; }, 2));
    EXPECT_EQ(mover->SnappedGridPos(), Vec2Int(0, 2));
    // The character stays by the wall for another half second, and the lasting contact must not
    // raise a second death.
    Frames(32);
    EXPECT_EQ(died, 1);
}

// Three cells up and four to the right lead from (2, 1) to (6, 4). The offset (4, 3) has length 5,
// whereas the path walked is 7 cells long.
TEST_F(PlayerTest, DistanceTravelledIsTheStraightLineFromTheStart) {
    StartPlayer({2, 1});
    StartMatch();
    Frames(3 * 16);
    mover->TurnTo({1, 0});
    Frames(4 * 16);
    EXPECT_EQ(mover->GridPos(), Vec2(6, 4));
    EXPECT_FLOAT_EQ(player->DistanceTravelled(), 5.f);
}

// Walks up through pieces on (0, 1) ... (0, pieces) into a door on (0, pieces + 2).
TEST(PlayerDoorTest, ADoorOpensWithEnoughPiecesKeepsTheRestAndKillsWithTooFew) {
    struct Case {
        int pieces, requirement;
        bool opens;
        // Pieces the player still holds at the end. A failed test takes none, so one piece against
        // a requirement of two leaves one.
        int left;
    };
    for (const Case c : {Case{2, 2, true, 0}, Case{3, 2, true, 1}, Case{1, 2, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.pieces << " pieces, requirement " << c.requirement);
        // Destroyed at the end of each pass, before the next one is built. The destructor clears
        // the active scene link, so a fixture outliving its successor's construction would unset
        // the new link.
        PlayerFixture fresh;  // each case on a scene of its own
        fresh.StartPlayer();
        std::vector<int32_t> d;
        int diedHere = 0, openedHere = 0;
        fresh.player->PieceCountChanged.Add([&](int32_t, int32_t delta) { d.push_back(delta); });
        fresh.player->Died.Add([&] { ++diedHere; });
        fresh.player->DoorOpened.Add([&] { ++openedHere; });
        for (int i = 1; i <= c.pieces; ++i) fresh.MakePiece({0, i});
        doors::Door* door = fresh.MakeDoor({0, c.pieces + 2}, c.requirement);
        fresh.StartMatch();
        // Waits for either outcome, so a wrong one fails in the checks below instead of running
        // into the time limit.
        ASSERT_TRUE(fresh.RunUntil([&] { return diedHere || openedHere; }, 4));
        EXPECT_EQ(fresh.player->PieceCount(), c.left);
        if (!c.opens) {
            EXPECT_TRUE(fresh.In<Player::DeadState>());
            EXPECT_FALSE(door->opened());
            continue;
        }
        // Pieces are counted and paid one at a time: three pieces against a requirement of two
        // give 1, 1, 1, -1, -1.
        std::vector<int32_t> expected(static_cast<std::size_t>(c.pieces), 1);
        expected.insert(expected.end(), static_cast<std::size_t>(c.requirement), -1);
        EXPECT_EQ(d, expected);
        EXPECT_EQ(door->receivedItems(), c.requirement);
        EXPECT_EQ(fresh.tail->ElementCount(), static_cast<std::size_t>(c.left));
        EXPECT_TRUE(fresh.In<Player::IdleState>());
        // It stood on the door's cell while the door opened, and walks on.
        EXPECT_EQ(fresh.mover->SnappedGridPos(), Vec2Int(0, c.pieces + 2));
        fresh.Frames(16);
        EXPECT_GT(fresh.mover->GridPos().y, static_cast<float>(c.pieces + 2));
    }
}

TEST_F(PlayerTest, ATurnAskedWhileTheDoorOpensIsTakenAtTheFirstCellAfterIt) {
    StartPlayer();
    Listen();
    engine::InputSystem& input = engine.GetSystem<engine::InputSystem>();
    input.SetTouchSupported(false);
    MakePiece({0, 1});
    MakeDoor({0, 3}, 1);
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return openingStarted > 0; }, 2));
    // The key is down for two frames only, so the turn has to be remembered until the character
    // reaches the next cell, (0, 4), past the door on (0, 3).
    input.FeedKey(engine::KeyCode::LeftArrow, true);
    Frames(2);
    input.FeedKey(engine::KeyCode::LeftArrow, false);
    ASSERT_TRUE(RunUntil([&] { return opened > 0; }, 2));
    ASSERT_TRUE(RunUntil([&] { return mover->Direction() != Vec2{0, 1}; }, 1));
    EXPECT_EQ(mover->Direction(), Vec2(-1, 0));
    EXPECT_EQ(mover->SnappedGridPos(), Vec2Int(0, 4));
    EXPECT_EQ(died, 0);
}

// Piece and door share a cell, so the door's test runs when the piece is already counted but its
// tail element has yet to appear. The door still takes it, and no spawn may stay queued, or an
// element would appear with no piece behind it.
TEST_F(PlayerTest, PiecesCountAtTheDoorBeforeTheirTailElementsExist) {
    StartPlayer();
    Listen();
    MakePiece({0, 3});
    doors::Door* door = MakeDoor({0, 3}, 1);
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return opened > 0 || died > 0; }, 3));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(door->receivedItems(), 1);
    EXPECT_EQ(player->PieceCount(), 0);
    EXPECT_EQ(tail->ElementCount(), 0u);
    EXPECT_EQ(tail->QueuedUpSpawns(), 0);
}

TEST_F(PlayerTest, OnlyTurningUpInsideADoorTestsIt) {
    StartPlayer({-3, 3});
    Listen();
    doors::Door* door = MakeDoor({0, 3}, 1);
    StartMatch({1, 0});
    ASSERT_TRUE(RunUntil([&] { return player->currentDoor.Get() == door; }, 2));
    // Four frames are a quarter of a cell, so the character is still inside the door's volume when
    // it turns.
    Frames(4);
    EXPECT_TRUE(In<Player::IdleState>());  // walking right into the door does nothing
    mover->TurnTo({0, 1});                 // turning up inside it runs the test: 0 < 1
    // No frame runs between the turn and this check: the test of the door happens within TurnTo.
    EXPECT_TRUE(In<Player::DeadState>());
    EXPECT_EQ(died, 1);
}

// A requirement of zero opens the door without pieces. Both turns come with no frame between them,
// so the character is still inside the door, and openingStarted staying at 1 shows that no second
// test began.
TEST_F(PlayerTest, TurningUpInsideAnOpenedDoorDoesNothing) {
    StartPlayer({0, 2});
    Listen();
    doors::Door* door = MakeDoor({0, 3}, 0);
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return opened > 0; }, 2));
    ASSERT_EQ(player->currentDoor.Get(), door);
    mover->TurnTo({1, 0});
    mover->TurnTo({0, 1});
    EXPECT_TRUE(In<Player::IdleState>());
    EXPECT_EQ(openingStarted, 1);
}

// Death wins over the running sequence: the door itself finishes opening, but the player's
// DoorOpened event is not raised and the character is not released to walk again.
TEST_F(PlayerTest, AHitWhileTheDoorOpensLeavesTheCharacterDeadAndTheDoorHarmless) {
    StartPlayer();
    Listen();
    MakePiece({0, 1});
    doors::Door* door = MakeDoor({0, 3}, 1);
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return openingStarted > 0; }, 2));
    body->HitBy(AHazard());
    EXPECT_TRUE(In<Player::DeadState>());
    RunFor(1.f);  // the consumption and the door's sequence carry on
    EXPECT_TRUE(door->opened());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(In<Player::DeadState>());
    EXPECT_FALSE(mover->canMove);
    const Vec2 where = mover->GridPos();
    Frames(32);
    EXPECT_EQ(mover->GridPos(), where);
}

TEST_F(PlayerTest, TheDevelopmentKeyAddsTenPiecesAndADoorOpensWhenTheTailRunsOut) {
    StartPlayer();
    Listen();
    MakePiece({0, 1});
    doors::Door* door = MakeDoor({0, 5}, 5);
    StartMatch();
    // Forty frames are two and a half cells: past the piece on (0, 1), with its tail element
    // spawned, and short of the door on (0, 5).
    Frames(40);
    ASSERT_EQ(tail->ElementCount(), 1u);
    engine.GetSystem<engine::InputSystem>().FeedKey(engine::KeyCode::P, true);
    Frames(1);
    engine.GetSystem<engine::InputSystem>().FeedKey(engine::KeyCode::P, false);
    // The key raises the count by ten but adds no tail elements, so 11 pieces go with one element.
    // The door's test passes on the count, 11 against 5, while the payment is limited by the tail
    // and stops after one.
    EXPECT_EQ(player->PieceCount(), 11);
    EXPECT_EQ(deltas, (std::vector<int32_t>{1, 10}));
    ASSERT_TRUE(RunUntil([&] { return opened > 0 || died > 0; }, 3));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(door->receivedItems(), 1);  // only the element that existed was consumed
    EXPECT_EQ(player->PieceCount(), 10);
    EXPECT_EQ(tail->ElementCount(), 0u);
}

// Going from 0 to 3 is the one rise; 3 to 3 and 3 to 1 both count as down.
TEST_F(PlayerTest, TheBodyAndItsTriggersTellUpsFromDowns) {
    StartPlayer();
    int up = 0, down = 0;
    body->PieceCountUp.AddListener([&] { ++up; });
    body->PieceCountDown.AddListener([&] { ++down; });
    player->SetPieceCount(3);
    player->SetPieceCount(3);  // no change counts as down
    player->SetPieceCount(1);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 2);
}

}  // namespace
