// The shipped in-game scene played by the built-in player with every rule on: once the pools
// and buffers have met four dozen rooms, the next twenty rooms allocate within fixed budgets —
// the frames that open a door and build the next room in the kept objects of a passed one (with
// the frame after, where its components start), and the steady frames between doors. Neither
// allocates: the save written when a super piece is taken streams into a kept buffer, the
// player's and tail's door states are kept, spatial-hash buckets and routine slots are made
// with room to spare; kept components are reset in place, one-use effects in kept items end
// switched off; a pool's record for a tree is made when the instance is first built, the free
// lists of handles and scene events grow with what they can come to hold, and every room is
// made ready for the largest one the match can draw. What still allocates is a new peak: more
// live instances of an item than ever before (a fresh build), more contacts at once than ever
// before. Seed 2 meets its last such peaks by room 40 and, after this window, at rooms 79 and
// 113 (a few steady-frame allocations as the contact lists grow).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/bot_player.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "support/alloc_counter.h"
#include "support/game/shipped_game.h"

namespace {

TEST(BotMatchAllocations, DoorAndSteadyFramesStayWithinTheirBudgetsOnceWarm) {
    constexpr uint64_t kSeed = 2;  // a seed whose first match climbs past room 200
    constexpr int kWarmRooms = 48, kMeasuredRooms = 20;
    constexpr uint64_t kDoorFrameBudget = 0, kSteadyBudget = 0;

    engine::CapturingSink log;
    test_support::ShippedGame game;
    engine::Engine& eng = game.engine;
    game.platform.recordingVibrator().recording = false;  // the tests' record, not the game's
    eng.random().Seed(kSeed);
    eng.GetSystem<tessel_app::BotPlayer>().Play(eng, nullptr, tessel_app::BotPlayer::kExpert,
                                                kSeed);
    game.Load();
    auto built = [&] { return game.RoomsBuilt(); };
    auto dead = [&] {
        auto* s = game.Scene();
        return s && s->player() && !s->player()->causeOfDeath.empty();
    };

    uint64_t steady = 0, mostInDoorFrames = 0;
    int doorFrames = 0, frames = 0, afterDoor = 0;
    for (int guard = 0; guard < 200000 && !dead() && built() < kWarmRooms + kMeasuredRooms + 2;
         ++guard) {
        const int before = built();
        const test_support::AllocationScope scope;
        eng.Frame(1.f / 60);
        const uint64_t n = scope.Count();
        if (built() != before) afterDoor = 2;
        if (before < kWarmRooms + 2) {
            afterDoor = std::max(afterDoor - 1, 0);
            continue;
        }
        ++frames;
        if (afterDoor > 0) {
            --afterDoor;
            ++doorFrames;
            mostInDoorFrames = std::max(mostInDoorFrames, n);
        } else {
            steady += n;
        }
    }
    ASSERT_FALSE(dead()) << "the built-in player died at room " << built() - 2;
    ASSERT_GE(built(), kWarmRooms + kMeasuredRooms + 2);
    EXPECT_GT(doorFrames, 2 * (kMeasuredRooms - 1));
    EXPECT_LE(steady, kSteadyBudget) << "over " << frames - doorFrames << " steady frames";
    EXPECT_LE(mostInDoorFrames, kDoorFrameBudget);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
}

}  // namespace
