// Cost of one engine frame: an idle scene of 10,000 objects, and 1,000 objects with per-frame
// components. Reports the heap allocations per frame in steady state, which must be 0.
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "support/alloc_counter.h"

namespace {

// Overrides nothing, so the idle scene measures what the engine itself spends on objects and
// components.
class Idle : public engine::Component {};

class Spin : public engine::Component {
  public:
    void Update() override {
        auto& o = sceneObject();
        // Turns at 90 degrees a second: a step of 1/60 s adds 1.5 degrees.
        o.SetLocalRotation(
            engine::Quat::AngleAxis(90 * engine::Time::deltaTime(), engine::Vec3::Up()) *
            o.localRotation());
    }
    // Keeps the result in a member so that reading the position after each turn has a use.
    void LateUpdate() override { last = sceneObject().position().x; }
    float last = 0;
};

void RunFrames(benchmark::State& state, engine::Engine& eng) {
    for (int i = 0; i < 10; ++i) eng.Frame(1.f / 60);  // starts and buffers settle
    // Sampled after the warm-up, so building the scene and the first ten frames do not add to the
    // figure.
    const uint64_t before = test_support::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        eng.Frame(1.f / 60);
        ++frames;
    }
    // 30 allocations over 120 timed frames would show as 0.25.
    state.counters["allocs/frame"] =
        static_cast<double>(test_support::AllocationCount() - before) / static_cast<double>(frames);
}

void BM_IdleScene10k(benchmark::State& state) {
    engine::Engine eng;
    for (int i = 0; i < 10000; ++i) {
        auto* o = eng.CreateObject("Idle");
        o->AddComponent<Idle>();
        // Lays the objects on a 100 by 100 grid: object 1234 lands at x 34, z 12.
        o->SetLocalPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
    }
    RunFrames(state, eng);
}
BENCHMARK(BM_IdleScene10k)->Unit(benchmark::kMicrosecond);

void BM_Updating1k(benchmark::State& state) {
    engine::Engine eng;
    // 100 parents with 10 spinners each give 1,000 updating components on 1,100 objects.
    for (int i = 0; i < 100; ++i) {
        auto* parent = eng.CreateObject("Group");
        for (int j = 0; j < 10; ++j) eng.CreateObject("Spinner", parent)->AddComponent<Spin>();
    }
    RunFrames(state, eng);
}
BENCHMARK(BM_Updating1k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
