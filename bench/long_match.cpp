// Frame cost of one long match played by the built-in player: early in the match (three rooms
// built) and later (seven rooms built, as far as the player gets with this seed before a
// spitter's shot ends the match), with the heap allocations per frame of each stretch. The
// chasing hazard is held still so that the player lives longer; everything else runs by the
// game's rules (the items of rooms whose room object was deleted stay in the scene). Each runs
// with replay recording off (0) and on (1): recording must not change the cost or allocate.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/bot_player.h"
#include "app/replay_probe.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "engine/replay/replay_recorder.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/rooms/room_spawner.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/register_components.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "platform/headless/headless_platform.h"
#include "support/alloc_counter.h"

namespace {

using corvant::tessel::ingame_scene::TesselIngameScene;

struct LongMatch {
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    platform::headless::HeadlessPlatform platform{
        nullptr, std::make_unique<engine::FakeClock>(engine::DateTime(2026, 1, 1, 12, 0, 0)), ""};
    engine::Engine eng;

    explicit LongMatch(bool record) {
        static bool registered = false;
        if (!registered)
            corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
        registered = true;
        eng.random().Seed(7);
        eng.SetPlatform(&platform);
        eng.SetAssets(&assets);
        assets.Load<engine::ProjectSettings>("project.json")->Apply(eng);
        eng.GetSystem<tessel_app::BotPlayer>().Play(eng, nullptr);
        if (record) {
            engine::Replay header;
            header.fixedDt = 1.f / 60;
            header.probeNames = tessel_app::ReplayProbeNames();
            eng.GetSystem<engine::ReplayRecorder>().Start(
                eng, std::move(header), [](auto& values) { tessel_app::FillReplayProbe(values); });
        }
        eng.LoadSceneNow(0);
    }

    TesselIngameScene* Scene() const {
        if (!corvant::plinth::services::ServiceManager::Instance()) return nullptr;
        auto* game =
            corvant::plinth::services::ServiceManager::Get<corvant::tessel::TesselGameService>();
        return game ? game->ActiveScene() : nullptr;
    }
    int Rooms() const {
        TesselIngameScene* s = Scene();
        return s && s->roomSpawner() ? s->roomSpawner()->index() : 0;
    }
    bool Alive() const {
        TesselIngameScene* s = Scene();
        return s && s->player() && s->player()->causeOfDeath.empty();
    }
    void Step() {
        if (TesselIngameScene* s = Scene(); s && s->hazard) s->hazard->canMove = false;
        eng.Frame(1.f / 60);
    }
    // Plays until `rooms` rooms were built; false when the character died first.
    bool PlayUntil(int rooms, int maxFrames = 200'000) {
        for (int i = 0; i < maxFrames && Rooms() < rooms; ++i) {
            Step();
            if (i > 600 && !Alive()) return false;
        }
        return Rooms() >= rooms;
    }
};

void Measure(benchmark::State& state, int rooms) {
    LongMatch match(state.range(0) != 0);
    if (!match.PlayUntil(rooms)) {
        TesselIngameScene* s = match.Scene();
        const std::string why = "died in room " + std::to_string(match.Rooms()) + ": " +
                                (s && s->player() ? s->player()->causeOfDeath : "");
        state.SkipWithError(why.c_str());
        return;
    }
    const uint64_t before = test_support::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        match.Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(test_support::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["rooms"] = match.Rooms();
    state.counters["roots"] = static_cast<double>(match.eng.RootCount());
    state.counters["alive"] = match.Alive() ? 1 : 0;
}

void BM_LongMatchEarly(benchmark::State& state) {
    Measure(state, 3);
}
BENCHMARK(BM_LongMatchEarly)->ArgName("recording")->Arg(0)->Arg(1)->Iterations(240)->Unit(benchmark::kMicrosecond);

void BM_LongMatchLate(benchmark::State& state) {
    Measure(state, 7);
}
BENCHMARK(BM_LongMatchLate)->ArgName("recording")->Arg(0)->Arg(1)->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
