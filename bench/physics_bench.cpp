// Cost of one fixed physics step: 5,000 static colliders (floor tiles in rooms and trigger
// pieces on them) and N moving trigger volumes walking across them, N = 200 and 400, so the
// growth with the moving count shows. Also a raycast against the same board. Reports contacts
// per step and heap allocations per step (0 in steady state).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"
#include "support/alloc_counter.h"

namespace {

using namespace engine;

class Board {
  public:
    // 4,000 floor tiles under 40 room objects (10 x 10 each), 1,000 pieces on every fourth tile.
    explicit Board(int moving) {
        for (int room = 0; room < 40; ++room) {
            SceneObject* r = eng.CreateObject("Room");
            r->SetPosition({0, 0, static_cast<float>(room * 10)});
            for (int i = 0; i < 100; ++i) {
                SceneObject* tile = eng.CreateObject("Tile", r);
                tile->SetLocalPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
                tile->AddComponent<BoxCollider>();
                if (i % 4 == 0) {
                    SceneObject* piece = eng.CreateObject("Piece", r);
                    piece->SetLocalPosition(
                        {static_cast<float>(i % 10), 1, static_cast<float>(i / 10)});
                    auto* s = piece->AddComponent<SphereCollider>();
                    s->radius = 0.3f;
                    s->isTrigger = true;
                }
            }
        }
        for (int i = 0; i < moving; ++i) {
            SceneObject* m = eng.CreateObject("Walker");
            auto* box = m->AddComponent<BoxCollider>();
            box->size = {0.8f, 1, 0.8f};
            box->isTrigger = true;
            movers.push_back(m);
        }
        Place(0);
    }
    // Each walker runs along its own column of the board, a little further every step.
    void Place(int step) {
        for (std::size_t i = 0; i < movers.size(); ++i) {
            const float x = static_cast<float>(i % 10);
            const float z = static_cast<float>((static_cast<int>(i) * 7 + step) % 4000) * 0.1f;
            movers[i]->SetPosition({x, 1, z});
        }
    }
    PhysicsSystem& physics() { return eng.GetSystem<PhysicsSystem>(); }

    Engine eng;
    std::vector<SceneObject*> movers;
};

void BM_PhysicsStep(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    PhysicsSystem& physics = board.physics();
    int step = 0;
    for (; step < 4000; ++step) {  // every walker visits every cell it will visit: buckets settle
        board.Place(step);
        physics.Step();
    }
    uint64_t allocs = 0;
    int64_t steps = 0;
    double contacts = 0;
    for (auto _ : state) {
        const uint64_t before = test_support::AllocationCount();
        board.Place(step++);
        physics.Step();
        allocs += test_support::AllocationCount() - before;
        contacts += static_cast<double>(physics.ContactCount());
        ++steps;
    }
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["contacts"] = contacts / static_cast<double>(steps);
    state.counters["allocs/step"] = static_cast<double>(allocs) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_RaycastDown(benchmark::State& state) {
    Board board(200);
    board.physics().Step();
    RaycastHit hit;
    float x = 0;
    for (auto _ : state) {
        x = x > 9 ? 0 : x + 0.37f;
        benchmark::DoNotOptimize(board.physics().Raycast({{x, 20, 123.4f}, {0, -1, 0}}, hit));
    }
}
BENCHMARK(BM_RaycastDown)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
