// Frame cost far up a match: the shipped in-game scene with its draw list built every frame,
// rooms opened one after the other by the scene's own door handling and the character set down
// at each new room's entrance, with the camera following (no player has to survive),
// measured around rooms 10, 50, 100 and 200: the median and 99th percentile of a steady frame,
// the cost of the frame that opens a door, the heap allocations of both kinds of frame, and the
// live objects, renderers and colliders. Each measured stretch is two seconds of play in a room.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/rooms/room_spawner.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "grids/grid_mover.h"
#include "support/alloc_counter.h"
#include "support/game/shipped_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main() {
    test_support::ShippedGame game;
    engine::Engine& eng = game.engine;
    game.Load();
    for (int i = 0; i < 2; ++i) eng.Frame(1.f / 60);
    auto& scene = *game.Scene();

    std::printf("%5s %10s %10s %10s %12s %12s %8s %9s %9s\n", "room", "median ms", "p99 ms",
                "door ms", "allocs/frame", "allocs/door", "objects", "renderers", "colliders");
    const int marks[] = {10, 50, 100, 200};
    std::size_t next = 0;
    for (int room = 1; room <= 200; ++room) {
        const uint64_t doorAllocs = test_support::AllocationCount();
        const auto doorStart = Clock::now();
        scene.OnPlayerOpenedDoor();
        scene.player()->Body()->Mover().MoveToInstant(scene.CurrentRoom()->StartPosition() +
                                                      engine::Vec2Int{0, 1});
        eng.Frame(1.f / 60);
        const double doorMs =
            std::chrono::duration<double, std::milli>(Clock::now() - doorStart).count();
        const uint64_t doorCount = test_support::AllocationCount() - doorAllocs;

        std::vector<double> frames;
        frames.reserve(120);
        uint64_t steadyAllocs = 0;
        for (int i = 0; i < 120; ++i) {
            const uint64_t before = test_support::AllocationCount();
            const auto start = Clock::now();
            eng.Frame(1.f / 60);
            frames.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            // The first second lets the new room rise into place.
            if (i >= 60) steadyAllocs += test_support::AllocationCount() - before;
        }
        if (next < std::size(marks) && room == marks[next]) {
            ++next;
            std::printf("%5d %10.3f %10.3f %10.3f %12.2f %12llu %8zu %9zu %9zu\n", room,
                        Percentile(frames, 0.5), Percentile(frames, 0.99), doorMs,
                        static_cast<double>(steadyAllocs) / 60.0,
                        static_cast<unsigned long long>(doorCount), eng.ObjectCount(),
                        eng.GetSystem<engine::RenderSystem>().RendererCount(),
                        eng.GetSystem<engine::PhysicsSystem>().ColliderCount());
        }
    }
    return 0;
}
