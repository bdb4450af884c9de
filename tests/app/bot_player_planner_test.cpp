#include "app/bot_player_planner.h"

#include <gtest/gtest.h>

#include "support/alloc_counter.h"

namespace tessel_app {
namespace {

using engine::Vec2;
using engine::Vec2Int;

constexpr float kStep = 0.25f;  // four cells a second
constexpr float kDoorTime = 0.5f;

// An open room nine cells wide (x -4..4, walls at -4 and 4) and 14 rows tall (y 1..14, the top
// row 14 walled but for the gap at x 0..1), the character entering at the bottom moving up.
struct Fixture {
    BotPlayerPlanner planner;
    BotPlayerPlanner::Room room{{-4, 1}, {4, 14}, 0, 1, 0};

    explicit Fixture(int requirement = 0) {
        room.requirement = requirement;
        planner.Reset({-4, 1}, {4, 14});
        for (int y = 1; y <= 14; ++y) {
            planner.Block({-4, y});
            planner.Block({4, y});
        }
        for (int x = -4; x <= 4; ++x)
            if (x < 0 || x > 1) planner.Block({x, 14});
        planner.SetRoom(room);
    }
    bool Plan(Vec2Int start = {0, 1}) {
        return planner.Plan(start, {0, 1}, 0.f, kStep, 0, kDoorTime);
    }
    // Whether a shot or the wall meets the character anywhere on the planned way.
    bool RouteMeetsDanger() const {
        const auto& route = planner.route();
        for (std::size_t i = 0; i + 1 < route.size(); ++i)
            for (int k = 0; k < 10; ++k) {
                const float f = k / 10.f;
                const Vec2 at = route[i].cell.ToVec2() + route[i].direction.ToVec2() * f;
                if (planner.Dangerous(at, (static_cast<float>(i) + f) * kStep)) return true;
            }
        return false;
    }
};

TEST(BotPlayerPlanner, GoesStraightUpWhenNothingIsInTheWay) {
    Fixture room;
    ASSERT_TRUE(room.Plan());
    ASSERT_EQ(room.planner.route().size(), 14u);  // rows 1..13, then the gap
    EXPECT_EQ(room.planner.route().back().cell, (Vec2Int{0, 14}));
}

TEST(BotPlayerPlanner, WaitsInALoopForAGapBetweenShotsBeforeCrossingTheLine) {
    // A spitter in the left wall's row 7 fires right every 2 s; its shot would reach column 0
    // just as the straight way crosses row 7, so the plan must wait.
    Fixture room;
    room.planner.Block({-3, 7});
    const float reachesColumn0 = 6 * kStep;  // the straight way crosses row 7 at step 6
    room.planner.AddLine({-3, 7}, {1, 0}, reachesColumn0 - 3.f / 3.f, 2.f, 3.f);
    ASSERT_TRUE(room.Plan());
    EXPECT_GT(room.planner.route().size(), 14u);
    EXPECT_FALSE(room.RouteMeetsDanger());
}

TEST(BotPlayerPlanner, CollectsWhatTheDoorNeedsOnTheWay) {
    Fixture room(2);
    room.planner.AddPiece({-2, 5});
    room.planner.AddPiece({2, 9});
    ASSERT_TRUE(room.Plan());
    int collected = 0;
    for (const auto& step : room.planner.route())
        collected += step.cell == Vec2Int{-2, 5} || step.cell == Vec2Int{2, 9} ? 1 : 0;
    EXPECT_GE(collected, 2);
}

TEST(BotPlayerPlanner, FindsNoWayWhenTheWallLeavesNoTimeToWait) {
    // The shot that makes the plan above wait, and a wall two rows behind rising as fast as the
    // character walks: going on is death by the shot, waiting death by the wall.
    Fixture room;
    room.planner.Block({-3, 7});
    room.planner.AddLine({-3, 7}, {1, 0}, 6 * kStep - 1.f, 2.f, 3.f);
    room.planner.SetWall(-1.f, 4.f);
    EXPECT_FALSE(room.Plan());
    room.planner.SetWall(-1.f, 2.5f);
    EXPECT_TRUE(room.Plan()) << "a slower wall leaves time for one loop";
    EXPECT_FALSE(room.RouteMeetsDanger());
}

TEST(BotPlayerPlanner, PlanningAgainAllocatesNothing) {
    Fixture room(1);
    room.planner.Block({-3, 7});
    room.planner.AddLine({-3, 7}, {1, 0}, 0.5f, 2.f, 3.f);
    room.planner.AddPiece({2, 4});
    ASSERT_TRUE(room.Plan());
    test_support::AllocationScope scope;
    // A new description of the same rooms and a new plan, as at every room the bot enters.
    room.planner.Reset({-4, 1}, {4, 14});
    room.planner.Block({-3, 7});
    room.planner.AddLine({-3, 7}, {1, 0}, 1.f, 2.f, 3.f);
    room.planner.SetRoom(room.room);
    room.planner.AddPiece({2, 4});
    ASSERT_TRUE(room.Plan({1, 1}));
    EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace
}  // namespace tessel_app
