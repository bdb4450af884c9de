/*
 * Checks a tail that trails a grid mover: how it grows, follows and is consumed. Spawns are queued
 * and become elements one per grid step, while the tail records the cells the mover has left,
 * front first, one per element. Each frame the elements' targets are worked out from those cells
 * and the mover's progress. Consuming leaves the follow state, removes elements from the front one
 * by one with a callback for each, and then returns to following. Stopping the mover keeps grid
 * steps out of the consumption tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "framework/support/temp_assets.h"
#include "grids/grid_mover.h"
#include "grids/register_components.h"
#include "grids/tail_movement/grid_mover_tail.h"
#include "grids/tail_movement/tail_element.h"
#include "grids/world_grid.h"
#include "support/alloc_counter.h"

using corvant::grids::GridMover;
using corvant::tail_movement::GridMoverTail;
using corvant::tail_movement::TailElement;
using engine::Vec2;
using engine::Vec2Int;
using engine::Vec3;

namespace {

class TailTest : public ::testing::Test {
  protected:
    TailTest() : assets(engine) {
        // The template names its component by type, so the grid components are registered before
        // it is loaded.
        corvant::grids::RegisterGridComponents(engine::ComponentRegistry::Global());
        assets.Write(
            "templates/tail_element.template.json",
            R"({"name": "TailElement", "scale": [0.5, 0.5, 0.5], "components": [{"type": "TailElement"}]})");
        grid = engine.CreateObject("Grid")->AddComponent<corvant::grids::WorldGrid>();
        grid->configs = std::make_shared<corvant::grids::GridConfigs>();
        auto* player = engine.CreateObject("Player");
        mover = player->AddComponent<GridMover>();
        mover->configs = std::make_shared<corvant::grids::GridMovementConfigs>();  // speed 5
        mover->Init(*grid);
        tail = player->AddComponent<GridMoverTail>();
        tail->tailElementPrototype =
            assets.db().LoadTemplate("templates/tail_element.template.json");
        // Comes after the mover's own Init, so the tail is attached to a mover that already has a
        // cell and a direction.
        tail->Init(*mover, *grid);
    }
    // At speed 5 and 0.1 s frames the mover enters the next cell every second frame.
    void Cells(int n) {
        // Ties go to the even cell, so steps are not evenly spaced: 2.5 still counts as 2, 3.0 as
        // 3, and 3.5 already as 4. After each pair of frames the mover is back on a cell centre.
        // This holds only at speed 5 and when starting from a centre.
        for (int i = 0; i < 2 * n; ++i) engine.Frame(0.1f);
    }
    // A tail of n elements, built after a few cells of walking.
    void Grow(int n) {
        Cells(3);
        // All n are queued at once, but each step takes one, so n cells are needed. Grow(2) from
        // the start leaves the mover on (0, 5).
        for (int i = 0; i < n; ++i) tail->QueueUpSpawn();
        Cells(n);
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_EQ(tail->ElementCount(), static_cast<std::size_t>(n));
    }
    // Returns Refs instead of raw pointers, because a Ref turns false once its element is
    // destroyed and can still be tested then.
    std::vector<engine::Ref<TailElement>> Elements() const {
        std::vector<engine::Ref<TailElement>> out;
        for (std::size_t i = 0; i < tail->ElementCount(); ++i) out.emplace_back(tail->Element(i));
        return out;
    }
    struct Counts {
        int single = 0, end = 0;
    };
    void Consume(int requirement, Counts& c) {
        // Both callbacks hold c by reference, so the caller's Counts must live until the
        // consumption has ended.
        tail->ConsumeTail(
            requirement, [&c] { ++c.single; }, [&c] { ++c.end; });
    }
    void RunUntilEnded(const Counts& c) {
        // The limit of 200 frames, about 3.3 s, turns a consumption that never ends into a failed
        // check instead of a hang.
        for (int i = 0; i < 200 && c.end == 0; ++i) engine.Frame(1.f / 60);
    }
    bool Following() const {
        // Looks at the actual type of the current state, so any other state, or none, counts as
        // not following.
        return dynamic_cast<GridMoverTail::FollowState*>(tail->fsm().CurrentState().get()) !=
               nullptr;
    }

    // Declared before assets, which is constructed from it and is therefore destroyed first.
    engine::Engine engine;
    fwtest::TempAssets assets;
    corvant::grids::WorldGrid* grid;
    GridMover* mover;
    GridMoverTail* tail;
};

TEST_F(TailTest, QueuedSpawnsBecomeElementsAtTheNextGridSteps) {
    Cells(2);
    EXPECT_EQ(tail->ElementCount(), 0u);
    EXPECT_TRUE(tail->TailPositions().empty());  // inserted and dropped at each step
    // With no elements, the cell just left is dropped from the list straight away and kept as the
    // position after the tail.
    EXPECT_EQ(tail->AfterTailPos(), (Vec2Int{0, 1}));

    tail->QueueUpSpawn();
    tail->QueueUpSpawn();
    Cells(1);  // (0, 2) -> (0, 3)
    ASSERT_EQ(tail->ElementCount(), 1u);
    EXPECT_EQ(tail->QueuedUpSpawns(), 1);
    // The first element starts one cell behind the mover's continuous position.
    const TailElement* first = tail->Element(0);
    // The step to (0, 3) falls on the second of the two frames, so the growth has not advanced
    // yet.
    EXPECT_EQ(first->sceneObject().localScale(), (Vec3{0, 0, 0}));  // grows in from nothing
    Cells(1);                                                       // (0, 3) -> (0, 4)
    ASSERT_EQ(tail->ElementCount(), 2u);
    EXPECT_EQ(tail->QueuedUpSpawns(), 0);
    EXPECT_EQ(tail->TailPositions(), (std::vector<Vec2Int>{{0, 3}, {0, 2}}));
    Cells(3);
    EXPECT_EQ(tail->ElementCount(), 2u);
    // Without a queued spawn, each step puts the cell just left in front and drops the last one.
    // With the mover on (0, 7) that leaves (0, 6) and (0, 5), and the dropped (0, 4) becomes the
    // position after the tail.
    EXPECT_EQ(tail->TailPositions(), (std::vector<Vec2Int>{{0, 6}, {0, 5}}));
    EXPECT_EQ(tail->AfterTailPos(), (Vec2Int{0, 4}));
    EXPECT_NEAR(first->sceneObject().localScale().x, 0.5f, 1e-5f);  // fully grown after 0.3 s
}

TEST_F(TailTest, NewElementsStartBehindTheMoverOrBehindTheLastElement) {
    Cells(3);
    tail->QueueUpSpawn();
    std::vector<Vec3> created;
    // Read each new element's start in the frame of the grid step, before it has glided.
    mover->GridPosChanged.Add([&](Vec2Int, Vec2Int) {
        // The tail has already handled the step when this runs, so the new element can be read
        // here. One addition per call is enough, because a step creates at most one element.
        if (tail->ElementCount() > created.size())
            created.push_back(tail->Element(created.size())->sceneObject().position());
    });
    engine.Frame(0.1f);  // at 3.5 the tie goes to (0, 4): element 0 at gridPos - direction
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0], (Vec3{0, 0, 2.5f}));
    engine.Frame(0.1f);
    tail->QueueUpSpawn();
    Cells(1);
    ASSERT_EQ(created.size(), 2u);
    // A step that spawns drops no cell: (0, 4) goes in front of (0, 3), and the position after the
    // tail stays (0, 2), where the new element starts.
    EXPECT_EQ(created[1], grid->GridToWorld(Vec2Int{0, 2}));  // the afterTailPos of that moment
}

TEST_F(TailTest, ElementsArePlacedAlongThePathByTheMoversProgress) {
    Grow(2);  // mover at (0, 5), positions [(0, 4), (0, 3)], after (0, 2)
    ASSERT_EQ(mover->SnappedGridPos(), (Vec2Int{0, 5}));
    // A quarter cell per frame makes the positions between two steps visible.
    mover->configs->Speed = 2.5f;
    engine.Frame(0.1f);  // 5.25, still counted in (0, 5): progress 0.25
    ASSERT_EQ(mover->SnappedGridPos(), (Vec2Int{0, 5}));
    EXPECT_EQ(tail->Element(0)->targetPos(), (Vec3{0, 0, 4.25f}));
    EXPECT_EQ(tail->Element(1)->targetPos(), (Vec3{0, 0, 3.25f}));
    engine.Frame(0.1f);  // 5.5: the tie goes to (0, 6), progress -0.5
    ASSERT_EQ(mover->SnappedGridPos(), (Vec2Int{0, 6}));
    // The recorded front cell is now (0, 5), and a negative progress places the element behind it:
    // 5 - 0.5 = 4.5. The targets therefore run 4.25, 4.5, 4.75 without a jump at the step.
    EXPECT_EQ(tail->Element(0)->targetPos(), (Vec3{0, 0, 4.5f}));
    engine.Frame(0.1f);  // 5.75 in (0, 6): progress -0.25
    EXPECT_EQ(tail->Element(0)->targetPos(), (Vec3{0, 0, 4.75f}));
    engine.Frame(0.1f);  // 6.0: progress 0, each element on its recorded cell
    EXPECT_EQ(tail->Element(0)->targetPos(), (Vec3{0, 0, 5}));

    mover->configs->Speed = 7.5f;  // 0.75 cells a frame: 6.75, in (0, 7)
    engine.Frame(0.1f);
    ASSERT_EQ(mover->SnappedGridPos(), (Vec2Int{0, 7}));
    ASSERT_NEAR(mover->MoveProgress(), -0.25f, 1e-5f);
    EXPECT_NEAR(tail->Element(0)->targetPos().z, 5.75f, 1e-5f);
    // The last element has no recorded cell behind it, so it lies between its own (0, 5) and the
    // position after the tail, (0, 4).
    EXPECT_NEAR(tail->Element(1)->targetPos().z, 4.75f, 1e-5f);

    // At a turn the progress restarts at 0: every target is its recorded cell.
    mover->TurnTo({1, 0});
    // The turn has put the mover back on the centre of (0, 7); stopping holds it there, so the
    // next frame works with progress 0.
    mover->Stop();
    engine.Frame(0.1f);
    EXPECT_EQ(tail->Element(0)->targetPos(), (Vec3{0, 0, 6}));
    EXPECT_EQ(tail->Element(1)->targetPos(), (Vec3{0, 0, 5}));
    mover->configs->Speed = 5;
    mover->Restart();
    Cells(2);  // round the corner: the elements follow the path, not the mover's line
    // The corner cell (0, 7) is recorded like any other, which is what leads the elements round
    // the turn.
    EXPECT_EQ(tail->TailPositions(), (std::vector<Vec2Int>{{1, 7}, {0, 7}}));
}

TEST_F(TailTest, ConsumingThreeOfFiveRemovesTheFrontOnesOneAfterTheOther) {
    Grow(5);
    mover->Stop();
    // Taken before consuming, to tell afterwards which elements were destroyed and which only
    // moved up.
    auto before = Elements();
    Counts c;
    Consume(3, c);
    EXPECT_FALSE(Following());
    EXPECT_EQ(c.single, 0);  // each element shrinks first
    RunUntilEnded(c);
    EXPECT_EQ(c.single, 3);
    EXPECT_EQ(c.end, 1);
    ASSERT_EQ(tail->ElementCount(), 2u);
    // The former fourth element is now the first, so removal took the front three and kept the
    // order of the rest.
    EXPECT_EQ(tail->Element(0), before[3].Get());
    EXPECT_EQ(tail->Element(1), before[4].Get());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(before[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(tail->TailPositions().size(), 2u);
    EXPECT_TRUE(Following());
    // The survivors slide forward into the front places.
    engine.Frame(0.1f);
    EXPECT_EQ(tail->Element(0)->targetPos(), grid->GridToWorld(tail->TailPositions()[0]));
}

TEST_F(TailTest, ConsumingMoreThanTheTailHoldsRemovesWhatThereIs) {
    Grow(2);
    mover->Stop();
    Counts c;
    Consume(5, c);
    RunUntilEnded(c);
    // The callback for single elements follows what was really removed, 2 and not the 5 asked for,
    // and the end is still reported once.
    EXPECT_EQ(c.single, 2);
    EXPECT_EQ(c.end, 1);
    EXPECT_EQ(tail->ElementCount(), 0u);
    EXPECT_TRUE(tail->TailPositions().empty());
}

TEST_F(TailTest, QueuedSpawnsRefillTheTailWhileItIsConsumed) {
    Grow(1);
    mover->Stop();
    tail->QueueUpSpawn();
    tail->QueueUpSpawn();
    Counts c;
    Consume(3, c);
    RunUntilEnded(c);
    // The mover stands still, so no grid step can create elements. The one present and the two
    // queued spawns add up to the three consumed.
    EXPECT_EQ(c.single, 3);
    EXPECT_EQ(c.end, 1);
    EXPECT_EQ(tail->ElementCount(), 0u);
    EXPECT_EQ(tail->QueuedUpSpawns(), 0);
    EXPECT_TRUE(tail->TailPositions().empty());
}

TEST_F(TailTest, QueuedSpawnsWithNoElementYetAreTurnedIntoElementsAndConsumed) {
    Cells(2);
    tail->QueueUpSpawn();
    tail->QueueUpSpawn();
    mover->Stop();
    Counts c;
    Consume(1, c);
    ASSERT_EQ(tail->ElementCount(), 1u);  // made at once, one cell behind the mover
    // The mover stands on (0, 2), so the element gets the cell behind it, (0, 1).
    EXPECT_EQ(tail->TailPositions(), (std::vector<Vec2Int>{{0, 1}}));
    RunUntilEnded(c);
    EXPECT_EQ(c.single, 1);
    EXPECT_EQ(c.end, 1);
    // The other queued spawn became the element that is left.
    EXPECT_EQ(tail->ElementCount(), 1u);
    EXPECT_EQ(tail->QueuedUpSpawns(), 0);
    EXPECT_EQ(tail->TailPositions().size(), 1u);
}

TEST_F(TailTest, NothingToConsumeEndsAtOnceAndASecondRequestIsRefused) {
    Counts zero;
    Consume(0, zero);
    // With nothing to remove, the end callback runs inside the call and the tail never leaves the
    // follow state.
    EXPECT_EQ(zero.end, 1);  // inside ConsumeTail
    EXPECT_TRUE(Following());
    Counts empty;
    Consume(4, empty);
    EXPECT_EQ(empty.end, 1);
    EXPECT_EQ(empty.single, 0);

    // Growing here also shows that the two empty requests left the tail able to take spawns.
    Grow(2);
    Counts running;
    Consume(2, running);
    Counts second;
    EXPECT_THROW(Consume(1, second), engine::InvalidOperationError);
    RunUntilEnded(running);
    EXPECT_EQ(running.single, 2);
    // The refused request never has its callbacks run, and the running one still removes both of
    // its elements.
    EXPECT_EQ(second.end, 0);
}

TEST_F(TailTest, FollowingFrameStepAllocatesNothing) {
    Grow(10);
    Cells(3);  // the grow-in tweens are over
    test_support::AllocationScope scope;
    for (int i = 0; i < 100; ++i) {
        // Turns at frames 10, 30, 50, 70 and 90, with about 1.67 cells walked between them, so
        // grid steps and corners both fall inside the measured stretch.
        if (i % 20 == 10) mover->TurnTo(mover->Direction().x == 0 ? Vec2{1, 0} : Vec2{0, 1});
        engine.Frame(1.f / 60);
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(tail->ElementCount(), 10u);
}

}  // namespace
