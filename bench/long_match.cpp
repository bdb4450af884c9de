// Frame cost of long matches played by the built-in player with every rule of the game on: when
// the character reaches rooms 10, 50, 100 and 200 the next frames are timed one by one (the
// player's own work in them timed apart) and their heap allocations counted (door frames
// included as they come), and the scene's live objects, renderers and colliders are counted. Seeds are played one after another until every milestone
// was measured or the seeds run out; each milestone is measured in the first match that gets
// there. With --record the replay recorder runs as in a real match: recording must not change the
// cost or allocate.
//
//   bench_long_match [--seeds N] [--first-seed S] [--rooms 10,50,100,200] [--frames F] [--record]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/bot_player.h"
#include "app/replay_probe.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/replay/replay_recorder.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/register_components.h"
#include "game/tessel_game_service.h"
#include "platform/headless/headless_platform.h"
#include "support/alloc_counter.h"

namespace {

using corvant::tessel::ingame_scene::TesselIngameScene;

// Plain totals that CountIn adds to and never resets, so a fresh value is needed for each count.
struct Counts {
    std::size_t objects = 0, renderers = 0, colliders = 0;
};

// Walks the subtree depth first. The casts match derived classes too, and every matching component
// counts: an object with two renderers and one collider adds 1, 2 and 1.
void CountIn(const engine::SceneObject& o, Counts& c) {
    ++c.objects;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const engine::Component* comp = o.GetComponentAt(i);
        if (dynamic_cast<const engine::Renderer*>(comp)) ++c.renderers;
        if (dynamic_cast<const engine::Collider*>(comp)) ++c.colliders;
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CountIn(*o.GetChild(i), c);
}

// Times the built-in player's own work in each frame: one system just before it, one just after.
struct BotClock {
    // Both edges share this record: the starting edge writes the first two fields, the ending edge
    // turns them into the two results, which stay readable until the next frame overwrites them.
    std::chrono::steady_clock::time_point started;
    uint64_t allocsAtStart = 0;
    double ms = 0;        // this frame's
    uint64_t allocs = 0;  // this frame's
};
// The priority is a template argument so that the two edges are distinct types, which lets the
// engine hold one system of each.
template <int kPriority, bool kStarts>
struct BotClockEdge final : engine::EngineSystem {
    BotClock* clock = nullptr;
    int Priority() const override { return kPriority; }
    void BeginFrame() override {
        // The pointer stays null until LongMatch sets it; an edge without a clock does nothing.
        if (!clock) return;
        const auto now = std::chrono::steady_clock::now();
        if (kStarts) {
            clock->started = now;
            clock->allocsAtStart = test_support::AllocationCount();
        } else {
            // Everything that runs between the two edges is charged to the built-in player.
            clock->ms = std::chrono::duration<double, std::milli>(now - clock->started).count();
            clock->allocs = test_support::AllocationCount() - clock->allocsAtStart;
        }
    }
};

// One row of the final table. The vectors gain one entry per timed frame, with the player's share
// already taken out of frameMs and allocs, while botAllocs is a sum over the whole stretch.
struct Measured {
    int room = 0;
    uint64_t seed = 0;
    std::vector<double> frameMs, botMs;
    std::vector<uint64_t> allocs;
    uint64_t botAllocs = 0;
    Counts counts;
    bool done = false;
};

struct LongMatch {
    // Members are destroyed in reverse order, so the assets and the platform outlive the engine,
    // which is given their addresses in the constructor. Keep eng declared after them.
    engine::AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    platform::headless::HeadlessPlatform platform{
        nullptr, std::make_unique<engine::FakeClock>(engine::DateTime(2026, 1, 1, 12, 0, 0)), ""};
    engine::Engine eng;

    BotClock botClock;

    LongMatch(uint64_t seed, bool record) {
        // The component registry is global while a LongMatch is built for every seed, so
        // registration must happen once per process.
        static bool registered = false;
        if (!registered)
            corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
        registered = true;
        // The engine's generator and the built-in player below get the same seed, so the seed in
        // the printed row identifies both.
        eng.random().Seed(seed);
        eng.SetPlatform(&platform);
        eng.SetAssets(&assets);
        assets.Load<engine::ProjectSettings>("project.json")->Apply(eng);
        auto& bot = eng.GetSystem<tessel_app::BotPlayer>();
        // One step below and one step above the player's own priority, so the two edges enclose
        // its work.
        eng.GetSystem<BotClockEdge<tessel_app::BotPlayer::kPriority - 1, true>>().clock = &botClock;
        eng.GetSystem<BotClockEdge<tessel_app::BotPlayer::kPriority + 1, false>>().clock = &botClock;
        bot.Play(eng, nullptr, tessel_app::BotPlayer::kExpert, seed);
        if (record) {
            engine::Replay header;
            // Matches the 1/60 s step that main passes to every Frame call.
            header.fixedDt = 1.f / 60;
            header.probeNames = tessel_app::ReplayProbeNames();
            eng.GetSystem<engine::ReplayRecorder>().Start(
                eng, std::move(header), [](auto& values) { tessel_app::FillReplayProbe(values); });
        }
        // The scene comes last: settings, player, clocks and recorder are in place before its
        // first frame.
        eng.LoadSceneNow(0);
    }

    // Null while there is no service manager, no game service or no active scene, so callers must
    // check it.
    TesselIngameScene* Scene() const {
        if (!corvant::plinth::services::ServiceManager::Instance()) return nullptr;
        auto* game =
            corvant::plinth::services::ServiceManager::Get<corvant::tessel::TesselGameService>();
        return game ? game->ActiveScene() : nullptr;
    }
    int Rooms() const { return tessel_app::BotPlayer::RoomsPassed(); }
    // Whether the first match has ended (the bot would retry at once).
    bool Dead() const {
        // A missing scene or player counts as alive, so the frames before the character exists do
        // not end the match.
        TesselIngameScene* s = Scene();
        return s && s->player() && !s->player()->causeOfDeath.empty();
    }
    Counts Count() const {
        Counts c;
        for (std::size_t i = 0; i < eng.RootCount(); ++i) CountIn(*eng.GetRoot(i), c);
        return c;
    }
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

std::vector<int> ParseRooms(const char* text) {
    std::vector<int> rooms;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long r = std::strtol(p, &end, 10);
        // Text without digits leaves end at p, so "10,,50" is refused at the second comma, while a
        // trailing comma as in "10," passes.
        if (end == p || r <= 0) {
            std::fprintf(stderr, "bench_long_match: --rooms wants numbers like 10,50\n");
            std::exit(2);
        }
        rooms.push_back(static_cast<int>(r));
        p = *end == ',' ? end + 1 : end;
    }
    // Ascending order matters to main, whose search keeps the last milestone that matches.
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 10, frames = 600;
    bool record = false;
    uint64_t firstSeed = 1;
    std::vector<int> rooms = {10, 50, 100, 200};
    for (int i = 1; i < argc; i += 2) {
        if (!std::strcmp(argv[i], "--record")) {
            record = true;
            // This option has no value, so stepping back one makes the loop's += 2 advance by a
            // single argument. It is tested before the missing-value check and may therefore come
            // last.
            --i;
        } else if (i + 1 >= argc) {
            std::fprintf(stderr, "bench_long_match: %s wants a value\n", argv[i]);
            return 2;
        } else if (!std::strcmp(argv[i], "--seeds")) {
            seeds = std::atoi(argv[i + 1]);
        } else if (!std::strcmp(argv[i], "--first-seed")) {
            firstSeed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--rooms")) {
            rooms = ParseRooms(argv[i + 1]);
        } else if (!std::strcmp(argv[i], "--frames")) {
            frames = std::atoi(argv[i + 1]);
        } else {
            std::fprintf(stderr, "bench_long_match: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    std::vector<Measured> table;
    // The table must not grow after this loop, since the match loop holds pointers into it.
    for (int r : rooms) {
        table.emplace_back();
        table.back().room = r;
    }
    auto pending = [&] {
        return std::any_of(table.begin(), table.end(), [](const Measured& m) { return !m.done; });
    };

    // With the defaults this runs seeds 1 to 10, stopping early once all rows are done.
    for (uint64_t seed = firstSeed; seed < firstSeed + static_cast<uint64_t>(seeds) && pending();
         ++seed) {
        LongMatch match(seed, record);
        // Until the first match of this seed ends.
        for (;;) {
            Measured* due = nullptr;
            // The highest reached milestone wins. If 10 and 50 are both open at room 52, the row
            // for 50 is measured now and the row for 10 on the next pass, later in the match.
            for (Measured& m : table)
                if (!m.done && match.Rooms() >= m.room) due = &m;
            if (due) {
                due->seed = seed;
                // Reserving up front keeps the vectors from reallocating between timed frames.
                due->frameMs.reserve(static_cast<std::size_t>(frames));
                due->allocs.reserve(static_cast<std::size_t>(frames));
                due->botMs.reserve(static_cast<std::size_t>(frames));
                // Death cuts the stretch short, so a row can hold fewer frames than asked for,
                // even none.
                for (int i = 0; i < frames && !match.Dead(); ++i) {
                    const uint64_t before = test_support::AllocationCount();
                    const auto t0 = std::chrono::steady_clock::now();
                    match.eng.Frame(1.f / 60);
                    const auto t1 = std::chrono::steady_clock::now();
                    // The player's share lies inside the frame's count: 12 allocations with 5 by
                    // the player are stored as 7.
                    due->allocs.push_back(test_support::AllocationCount() - before -
                                          match.botClock.allocs);
                    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
                    due->frameMs.push_back(ms - match.botClock.ms);
                    due->botMs.push_back(match.botClock.ms);
                    due->botAllocs += match.botClock.allocs;
                }
                // Counted after the timed frames, so the tree walk is in none of the figures; it
                // shows the scene at the end of the stretch.
                due->counts = match.Count();
                due->done = true;
            }
            // Must come before the next Frame, which could start a retry and mix a second match
            // into this seed.
            if (match.Dead()) break;
            if (!pending()) break;
            match.eng.Frame(1.f / 60);
        }
        std::printf("seed %llu: %d rooms passed\n", static_cast<unsigned long long>(seed),
                    match.Rooms());
        std::fflush(stdout);
    }

    std::printf("Replay recording %s. ", record ? "on" : "off");
    std::printf("Frame times and allocations leave out the built-in player's own work (bot "
                "columns: its p99 and longest frame, its allocations in all the frames).\n");
    std::printf("%6s %5s %7s %9s %8s %12s %12s %8s %10s %10s %11s %10s %10s\n", "room", "seed",
                "frames", "median ms", "p99 ms", "allocs/frame", "max allocs", "objects",
                "renderers", "colliders", "bot p99 ms", "bot max ms", "bot allocs");
    for (const Measured& m : table) {
        if (!m.done) {
            std::printf("%6d not reached\n", m.room);
            continue;
        }
        uint64_t total = 0, most = 0;
        for (uint64_t a : m.allocs) {
            total += a;
            most = std::max(most, a);
        }
        // A row without frames prints zeros, and the average is guarded against dividing by zero.
        // Allocations of 0, 0, 6 and 0 would show as 1.5 per frame with a maximum of 6.
        std::printf("%6d %5llu %7zu %9.3f %8.3f %12.1f %12llu %8zu %10zu %10zu %11.3f %10.3f %10llu\n", m.room,
                    static_cast<unsigned long long>(m.seed), m.frameMs.size(),
                    Percentile(m.frameMs, 0.5), Percentile(m.frameMs, 0.99),
                    m.allocs.empty() ? 0.0
                                     : static_cast<double>(total) / static_cast<double>(m.allocs.size()),
                    static_cast<unsigned long long>(most), m.counts.objects, m.counts.renderers,
                    m.counts.colliders, Percentile(m.botMs, 0.99), Percentile(m.botMs, 1.0),
                    static_cast<unsigned long long>(m.botAllocs));
    }
    // Exit status 1 means that some milestone was not reached; wrong arguments end with 2.
    return pending() ? 1 : 0;
}
