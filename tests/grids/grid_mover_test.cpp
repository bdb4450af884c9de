/*
 * Checks how a mover advances over the grid, turns, stops and is placed by hand. Frames of a
 * chosen length drive it, so its position in cells is speed times time and can be worked out in
 * advance. Three values are kept apart throughout: the continuous grid position, the counted cell
 * it rounds to, and the object's world position, which glides after its target. Events are
 * recorded through handlers added before the step under test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "grid_fixture.h"
#include "grids/grid_mover.h"
#include "grids/world_grid.h"
#include "support/alloc_counter.h"

using corvant::grids::GridMover;
using engine::Vec2;
using engine::Vec2Int;
using engine::Vec3;

namespace {

// A new fixture object is built for each test, so engine, grid and movers are not shared between
// tests.
class GridMoverTest : public ::testing::Test, public gridtest::GridFixture {};

TEST_F(GridMoverTest, AtSpeedFiveWithTenthSecondFramesTheCellChangesOnTheSecondFrame) {
    GridMover* mover = MakeMover();
    std::vector<std::pair<Vec2Int, Vec2Int>> changes;
    // Stores where the object was while the handler ran, to compare it with the position after the
    // frame.
    Vec3 objectAtEvent;
    mover->GridPosChanged.Add([&](Vec2Int from, Vec2Int to) {
        changes.emplace_back(from, to);
        objectAtEvent = mover->sceneObject().position();
    });
    EXPECT_EQ(mover->Direction(), (Vec2{0, 1}));
    Frame();
    EXPECT_EQ(mover->GridPos(), (Vec2{0, 0.5f}));
    EXPECT_EQ(mover->SnappedGridPos(), (Vec2Int{0, 0}));  // a tie goes to the even cell
    EXPECT_TRUE(changes.empty());
    Frame();
    EXPECT_EQ(mover->GridPos(), (Vec2{0, 1}));
    EXPECT_EQ(mover->SnappedGridPos(), (Vec2Int{0, 1}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (std::pair{Vec2Int{0, 0}, Vec2Int{0, 1}}));
    // The object had already moved in that frame when the event fired.
    EXPECT_EQ(objectAtEvent, mover->sceneObject().position());
    EXPECT_GT(objectAtEvent.z, 0.f);
    // Grid y maps to world z. The target is already the full cell, while the object is smoothed
    // towards it.
    EXPECT_EQ(mover->targetPosition(), (Vec3{0, 0, 1}));
}

// The object's x of 2.4 rounds to 2, and z of -1.5 is a tie that goes to the even cell -2. Only
// the grid position takes the cell centre; the object keeps its place.
TEST_F(GridMoverTest, InitCountsTheMoverInTheCellUnderItAndMovesNothing) {
    auto* o = engine.CreateObject("M");
    o->SetPosition({2.4f, 0, -1.5f});
    auto* mover = o->AddComponent<GridMover>();  // no configs: the defaults
    int events = 0;
    // Added before Init, so an event raised for the start direction would be counted.
    mover->DirectionChanged.Add([&](Vec2, Vec2) { ++events; });
    mover->Init(*grid);
    EXPECT_EQ(mover->SnappedGridPos(), (Vec2Int{2, -2}));
    EXPECT_EQ(mover->GridPos(), (Vec2{2, -2}));
    EXPECT_EQ(mover->Direction(), (Vec2{0, 1}));
    EXPECT_EQ(mover->Configs().Speed, 5.f);
    EXPECT_EQ(o->position(), (Vec3{2.4f, 0, -1.5f}));
    EXPECT_EQ(events, 0);
}

TEST_F(GridMoverTest, TurningReturnsToTheCentreOfTheCountedCell) {
    GridMover* mover = MakeMover({0, 0}, 2);
    for (int i = 0; i < 7; ++i) Frame();  // 1.4 cells up
    ASSERT_NEAR(mover->GridPos().y, 1.4f, 1e-5f);
    ASSERT_EQ(mover->SnappedGridPos(), (Vec2Int{0, 1}));
    std::vector<std::pair<Vec2, Vec2>> turns;
    mover->DirectionChanged.Add([&](Vec2 from, Vec2 to) { turns.emplace_back(from, to); });
    ASSERT_TRUE(mover->CanTurnTo({1, 0}));
    mover->TurnTo({1, 0});
    // The 0.4 cells walked past the centre of (0, 1) are given up, so the new heading starts
    // exactly on the row of that cell.
    EXPECT_EQ(mover->GridPos(), (Vec2{0, 1}));
    EXPECT_EQ(turns, (std::vector<std::pair<Vec2, Vec2>>{{{0, 1}, {1, 0}}}));
    Frame();
    EXPECT_NEAR(mover->GridPos().x, 0.2f, 1e-5f);
    EXPECT_EQ(mover->GridPos().y, 1.f);
    EXPECT_NEAR(mover->MoveProgress(), 0.2f, 1e-5f);
}

TEST_F(GridMoverTest, CanTurnToAcceptsOnlyRightAngleUnitTurnsWhileUnlocked) {
    GridMover* mover = MakeMover();  // facing up
    // A turn needs a right angle and length 1. (0, 0), (0.5, 0) and (2, 0) are all perpendicular
    // to (0, 1), so only the length rules them out.
    const std::pair<Vec2, bool> cases[] = {
        {{1, 0}, true},  {{-1, 0}, true}, {{0, 1}, false},    {{0, -1}, false},
        {{1, 1}, false}, {{0, 0}, false}, {{0.5f, 0}, false}, {{2, 0}, false},
    };
    for (auto& [dir, ok] : cases) EXPECT_EQ(mover->CanTurnTo(dir), ok) << engine::ToString(dir);
    mover->SetDirectionLocked(true);
    EXPECT_FALSE(mover->CanTurnTo({1, 0}));
    EXPECT_FALSE(mover->CanTurnTo({-1, 0}));
}

TEST_F(GridMoverTest, StoppedMoverStaysAndMoveToTakesOneSmoothingStep) {
    GridMover* mover = MakeMover();
    mover->Stop();
    const Vec3 start = mover->sceneObject().position();
    Frame();
    Frame();
    EXPECT_EQ(mover->GridPos(), (Vec2{0, 0}));
    EXPECT_EQ(mover->sceneObject().position(), start);

    // Moves the object inside the call, even while stopped, but by a single smoothing step. The
    // frame that follows adds nothing, because a stopped mover does not go on gliding.
    mover->MoveTo({3, 0});
    const Vec3 afterOne = mover->sceneObject().position();
    EXPECT_GT(afterOne.x, 0.f);
    EXPECT_LT(afterOne.x, 3.f);
    EXPECT_EQ(mover->SnappedGridPos(), (Vec2Int{0, 0}));  // the next advance check updates it
    Frame();
    EXPECT_EQ(mover->sceneObject().position(), afterOne);

    mover->MoveToInstant({-2, 4});
    EXPECT_EQ(mover->sceneObject().position(), (Vec3{-2, 0, 4}));
    mover->Restart();
    // One frame takes the mover from 4 to 4.5 cells, a tie that goes to the even cell 4, so the
    // counted cell is the one it was placed on.
    Frame();
    EXPECT_EQ(mover->SnappedGridPos(), (Vec2Int{-2, 4}));
}

TEST_F(GridMoverTest, SnapForwardStaysAtProgressZeroAndJumpsAheadPastIt) {
    GridMover* mover = MakeMover({0, 0}, 0.1f);
    mover->SnapForward();
    EXPECT_EQ(mover->GridPos(), (Vec2{0, 0}));
    EXPECT_EQ(mover->sceneObject().position(), (Vec3{0, 0, 0}));
    Frame();  // 0.01 cells ahead
    ASSERT_NEAR(mover->MoveProgress(), 0.01f, 1e-6f);
    mover->SnapForward();
    EXPECT_EQ(mover->GridPos(), (Vec2{0, 1}));
    EXPECT_EQ(mover->sceneObject().position(), (Vec3{0, 0, 1}));
    // Progress is measured from the counted cell, which is still (0, 0) here, so the jump to (0,
    // 1) reads as 1 and not 0.
    EXPECT_FLOAT_EQ(mover->MoveProgress(), 1.f);
}

TEST_F(GridMoverTest, PlacementOperationsBeforeInitAreRefused) {
    auto* mover = engine.CreateObject("Loose")->AddComponent<GridMover>();
    EXPECT_THROW(mover->MoveToInstant({1, 1}), engine::InvalidOperationError);
    EXPECT_THROW(mover->SnapForward(), engine::InvalidOperationError);
}

TEST_F(GridMoverTest, FrameStepAllocatesNothing) {
    std::vector<GridMover*> movers;
    for (int i = 0; i < 20; ++i) movers.push_back(MakeMover({i, 0}, 4));
    int changes = 0;
    for (GridMover* m : movers) m->GridPosChanged.Add([&changes](Vec2Int, Vec2Int) { ++changes; });
    // Handlers and one warm-up frame come before the scope, so set-up allocations are not counted.
    Frame(1.f / 60);
    test_support::AllocationScope scope;
    for (int f = 0; f < 300; ++f) {
        // Turns alternate between right and up. The 40 frames between them cover about 2.67 cells
        // at speed 4, which gives each mover three cell changes per stretch.
        if (f % 40 == 0)
            for (GridMover* m : movers) m->TurnTo(m->Direction().x == 0 ? Vec2{1, 0} : Vec2{0, 1});
        Frame(1.f / 60);
    }
    EXPECT_EQ(scope.Count(), 0u);
    // Makes sure the zero above was measured on movers that really crossed cells and raised
    // events.
    EXPECT_GT(changes, 100);
}

}  // namespace
