// A long match on the shipped in-game scene: the rooms left behind take everything built for them
// (floor, walls, door, items, spitters and their shots) when their room object goes, so the
// scene's size follows the five live rooms however far the character climbs, and once the pools
// and buffers are warm a steady frame allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/rooms/room_spawner.h"
#include "grids/grid_mover.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "support/alloc_counter.h"
#include "support/game/shipped_game.h"

namespace {

struct Counts {
    std::size_t objects, renderers, colliders;
};

TEST(PassedRoomsTest, SceneSizeStaysFlatOverManyRooms) {
    engine::CapturingSink log;
    test_support::ShippedGame game;
    engine::Engine& eng = game.engine;
    game.Load();
    for (int i = 0; i < 2; ++i) eng.Frame(1.f / 60);
    auto& scene = *game.Scene();

    // The character is set down at each new room's entrance, so that the camera follows.
    // Each door opened builds a room; two seconds let it rise and its spitters fire. The second
    // of them is steady play, whose allocations count once the pools and buffers have met
    // four dozen rooms (buffers grow to the most that five live rooms of a pool of twenty, drawn
    // at random, hold at once: the last growth here comes at room 40).
    std::vector<Counts> counts;
    uint64_t steadyAllocations = 0;
    for (int room = 0; room < 72; ++room) {
        scene.OnPlayerOpenedDoor();
        scene.player()->Body()->Mover().MoveToInstant(scene.CurrentRoom()->StartPosition() +
                                                      engine::Vec2Int{0, 1});
        for (int i = 0; i < 60; ++i) eng.Frame(1.f / 60);
        const test_support::AllocationScope steady;
        for (int i = 0; i < 60; ++i) eng.Frame(1.f / 60);
        if (room >= 48) steadyAllocations += steady.Count();
        counts.push_back({eng.ObjectCount(), eng.GetSystem<engine::RenderSystem>().RendererCount(),
                          eng.GetSystem<engine::PhysicsSystem>().ColliderCount()});
    }
    ASSERT_EQ(scene.roomSpawner()->rooms().size(), 5u);

    // Rooms differ in size, so the counts wander, but never beyond what five rooms hold: the
    // later rooms' largest count stays near the largest once five rooms were live.
    auto largest = [&](std::size_t from, std::size_t to, std::size_t Counts::*field) {
        std::size_t m = 0;
        for (std::size_t i = from; i < to; ++i) m = std::max(m, counts[i].*field);
        return m;
    };
    for (auto field : {&Counts::objects, &Counts::renderers, &Counts::colliders}) {
        const std::size_t early = largest(4, 14, field), late = largest(14, counts.size(), field);
        EXPECT_LE(late, early + early / 4) << "early " << early << ", late " << late;
    }
    EXPECT_EQ(steadyAllocations, 0u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0u);
}

}  // namespace
