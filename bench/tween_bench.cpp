// Tween updates: many concurrent float tweens and looping three-step sequences, advanced one frame
// per iteration through the engine's frame, with the heap allocations per frame. When Debian's
// tweeny is installed the same float case runs on it too, and a closing table sets the two side
// by side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "support/alloc_counter.h"

#ifdef TESSEL_HAS_TWEENY
#include <tweeny/tweeny.h>
#include <cstdint>  // tweeny's headers use the fixed-width types without including it
#endif

namespace {

constexpr float kDt = 1.f / 60.f;

// Durations between 1 and 3 s so that loops end in different frames.
float DurationOf(std::size_t i) {
    return 1.f + static_cast<float>(i % 97) / 48.f;
}

void ReportAllocations(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                        static_cast<double>(state.iterations()));
}

void BM_FloatTweens(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    engine::Engine eng;
    std::vector<float> values(n, 0.f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &values[i];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, DurationOf(i))
            .SetLoops(-1);
    }
    for (int i = 0; i < 5; ++i) eng.Frame(kDt);
    test_support::AllocationScope allocations;
    for (auto _ : state) {
        eng.Frame(kDt);
        benchmark::DoNotOptimize(values.data());
    }
    ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_FloatTweens)->Arg(10000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// Each sequence moves an object, then scales it while a callback counts, looping forever.
void BM_Sequences(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    engine::Engine eng;
    long callbacks = 0;
    for (std::size_t i = 0; i < n; ++i) {
        engine::SceneObject* o = eng.CreateObject("O");
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::LocalMove(*o, {1, 0, 0}, DurationOf(i) / 2).SetRelative())
            .Append(engine::Tweens::Scale(*o, 1.5f, 0.5f))
            .AppendCallback([&callbacks] { ++callbacks; })
            .SetLoops(-1);
    }
    for (int i = 0; i < 5; ++i) eng.Frame(kDt);
    test_support::AllocationScope allocations;
    for (auto _ : state) eng.Frame(kDt);
    benchmark::DoNotOptimize(callbacks);
    ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_Sequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting and finishing tweens all the time: every frame a sixtieth of them ends and is replaced.
void BM_TweenChurn(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    engine::Engine eng;
    std::vector<float> values(n, 0.f);
    std::size_t next = 0;
    auto start = [&] {
        float* v = &values[next++ % n];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1.f);
    };
    for (std::size_t i = 0; i < n; ++i) start();
    for (int i = 0; i < 120; ++i) {
        for (std::size_t k = 0; k < n / 60; ++k) start();
        eng.Frame(kDt);
    }
    test_support::AllocationScope allocations;
    for (auto _ : state) {
        for (std::size_t k = 0; k < n / 60; ++k) start();
        eng.Frame(kDt);
    }
    ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_TweenChurn)->Arg(10000)->Unit(benchmark::kMicrosecond);

#ifdef TESSEL_HAS_TWEENY
// The same float case on tweeny: each tween stepped by a frame (in milliseconds), its value
// stored, and restarted when it reaches its end.
void BM_TweenyFloatTweens(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(n, 0.f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        tweens.push_back(tweeny::from(0.f)
                             .to(1.f)
                             .during(static_cast<uint32_t>(DurationOf(i) * 1000.f))
                             .via(tweeny::easing::quadraticOut));
    }
    const int32_t stepMs = 16;
    for (int i = 0; i < 5; ++i)
        for (auto& t : tweens) t.step(stepMs);
    test_support::AllocationScope allocations;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            tweeny::tween<float>& t = tweens[i];
            values[i] = t.step(stepMs);
            if (t.progress() >= 1.f) t.seek(0);
        }
        benchmark::DoNotOptimize(values.data());
    }
    ReportAllocations(state, allocations.Count());
}
BENCHMARK(BM_TweenyFloatTweens)->Arg(10000)->Arg(64000)->Unit(benchmark::kMicrosecond);
#endif

// Keeps each run's time per iteration so that the comparison can be printed at the end.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;  // in the run's time unit (microseconds here)
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nFloat tweens per frame (microseconds):\n");
    for (const char* n : {"10000", "64000"}) {
        auto ours = reporter.times.find(std::string("BM_FloatTweens/") + n);
        if (ours == reporter.times.end()) continue;
        std::printf("  %6s tweens: engine::Tweens %9.1f", n, ours->second);
#ifdef TESSEL_HAS_TWEENY
        auto theirs = reporter.times.find(std::string("BM_TweenyFloatTweens/") + n);
        if (theirs != reporter.times.end())
            std::printf("   tweeny %9.1f   tweeny / ours %.2f", theirs->second,
                        theirs->second / ours->second);
#else
        std::printf("   (tweeny not installed: no comparison)");
#endif
        std::printf("\n");
    }
    return 0;
}
