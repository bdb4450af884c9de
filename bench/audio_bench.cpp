// Loading every synthesized sound and music clip of the game from its recipe, as start-up does.
// The whole set has to render well under a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"

namespace {

// The source tree's assets folder.
const std::filesystem::path kAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

std::vector<std::string> ClipPaths() {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::directory_iterator(kAssets / "audio/clips"))
        if (e.path().extension() == ".json")
            paths.push_back("audio/clips/" + e.path().filename().string());
    return paths;
}

void BM_LoadAllAudioRecipes(benchmark::State& state) {
    const auto paths = ClipPaths();
    std::size_t frames = 0;
    for (auto _ : state) {
        engine::AssetDatabase assets(kAssets);
        frames = 0;
        for (const std::string& p : paths) frames += assets.Load<engine::AudioClip>(p)->samples();
        benchmark::DoNotOptimize(frames);
    }
    state.counters["clips"] = static_cast<double>(paths.size());
    state.counters["seconds_of_audio"] = static_cast<double>(frames) / 44100.0;
}
BENCHMARK(BM_LoadAllAudioRecipes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
