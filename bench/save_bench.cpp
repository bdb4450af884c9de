// The cost of one save: the whole document serialized and stored, through the same services the
// game uses. With the desktop backend built, also through the file store (written atomically and
// flushed to disk), which is what a player's device pays on every currency change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/save/tessel_services.h"
#include "support/alloc_counter.h"
#if TESSEL_HAS_DESKTOP
#include "engine/core/scene_object.h"
#include "platform/desktop/file_preferences_store.h"
#endif

namespace {

// A document of realistic size: a few bought skins and some progress.
void Fill(savetest::TesselServices& game) {
    game.Start();
    game.meta->GainCurrency(500);
    for (const auto& item : game.store->AllUnlockables())
        if (!item->IsUnlocked()) item->Unlock();
    game.PlayMatch(40, 120.f);
}

void RunSaves(benchmark::State& state, savetest::TesselServices& game) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        test_support::AllocationScope scope;
        game.meta->GainCurrency(1);  // one currency change: one whole-document save
        allocations += scope.Count();
    }
    state.counters["bytes"] = static_cast<double>(game.Stored().size());
    state.counters["allocs/save"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_SaveToMemory(benchmark::State& state) {
    savetest::TesselServices game;
    Fill(game);
    RunSaves(state, game);
}
BENCHMARK(BM_SaveToMemory);

#if TESSEL_HAS_DESKTOP
void BM_SaveToFile(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessel-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    {
        savetest::TesselServices game(
            engine::DateTime(2026, 5, 3, 12, 0, 0),
            std::make_unique<platform::desktop::FilePreferencesStore>(folder));
        Fill(game);
        RunSaves(state, game);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMicrosecond);
#endif

void BM_LoadDocument(benchmark::State& state) {
    savetest::TesselServices game;
    Fill(game);
    for (auto _ : state) {
        auto doc = game.persistence->Get<corvant::tessel::save::TesselSaveData>("TesselSaveData");
        benchmark::DoNotOptimize(doc.Coins);
    }
}
BENCHMARK(BM_LoadDocument);

}  // namespace

BENCHMARK_MAIN();
