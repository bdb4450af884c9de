#include "app/bot_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/app_setup.h"
#include "app/bot_player.h"
#include "app/cli.h"
#include "app/headless_run.h"
#include "app/match_report.h"
#include "app/replay_library.h"
#include "app/replay_session.h"
#include "app/run_report.h"
#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "platform/headless/headless_platform.h"

namespace tessel_app {

const char* const kBotHelp =
    "usage: tessel bot [--matches N] [--seed N] [--data-dir DIR] [--report FILE] [--max-frames "
    "N]\n"
    "                 [--record FILE]\n"
    "\n"
    "The built-in player plays matches of the in-game scene headless, steering with the arrow\n"
    "keys along ways it plans through each room, and retrying after each death. Prints one line\n"
    "per match (score, pieces, rooms passed, what ended it) and what the save holds.\n"
    "\n"
    "  --matches N     matches to play (default 3)\n"
    "  --seed N        seed of the random source (default 1); a seed always plays the same\n"
    "  --data-dir DIR  keep the save in DIR (default: a save that lives only for the run)\n"
    "  --report FILE   also write the full JSON report there\n"
    "  --max-frames N  stop after this many frames even if matches remain (default 200000)\n"
    "  --record FILE   write the replay of the run there (tessel replay plays it); with\n"
    "                  --data-dir every match's replay is also kept in DIR/replays\n";

int RunBot(const std::vector<std::string>& argv) {
    Args args(argv, {"--matches", "--seed", "--data-dir", "--report", "--max-frames", "--assets", "--record"},
              {"--help"});
    if (args.Has("--help")) {
        std::fputs(kBotHelp, stdout);
        return 0;
    }
    if (!args.positional().empty())
        throw UsageError(args.positional().front(), "unexpected argument");
    const int64_t matches = args.GetInt("--matches", 3, 1, 100'000);
    const int64_t maxFrames = args.GetInt("--max-frames", 200'000, 1, 100'000'000);
    const uint64_t seed = args.GetSeed("--seed", 1);
    const std::string assetsDir = args.GetOr("--assets", DefaultAssetsFolder());
    HeadlessRun run(assetsDir, seed,
                    engine::DateTime(2026, 1, 1, 12, 0, 0), args.Get("--data-dir"));
    engine::Engine& eng = run.engine;
    engine::CapturingSink& capture = run.capture;
    auto& matchReport = eng.GetSystem<MatchReport>();
    auto& bot = eng.GetSystem<BotPlayer>();
    bot.Play(eng, &run.clock());
    std::optional<ReplayLibrary> library;
    if (auto dir = args.Get("--data-dir")) library.emplace(*dir);
    ReplaySession session(eng, seed, 1.f / 60, assetsDir, library ? &*library : nullptr);
    eng.LoadSceneNow(0);

    auto completed = [&] {
        int64_t n = 0;
        for (const MatchRecord& m : matchReport.matches()) n += m.completed ? 1 : 0;
        return n;
    };
    int64_t ran = 0;
    while (ran < maxFrames && completed() < matches) {
        eng.Frame(1.f / 60);
        session.AfterFrame();
        ++ran;
    }
    if (auto path = args.Get("--record")) WriteReplay(session.Snapshot(), *path);

    RunReport report;
    report.Set("seed", seed);
    report.Set("frames", ran);
    report.Set("matchesWanted", matches);
    report.Set("unplannedRooms", static_cast<int64_t>(bot.unplannedRooms()));
    report.AddLogCounts(capture);
    report.AddMatches(matchReport, eng);
    report.AddLogLines(capture);
    std::string summary = report.Summary();
    if (!matchReport.matches().empty()) {
        int64_t rooms = 0;
        for (const MatchRecord& m : matchReport.matches()) rooms += m.roomsPassed;
        summary += engine::Format(
            "{0} rooms passed per match\n",
            static_cast<double>(rooms) / static_cast<double>(matchReport.matches().size()));
    }
    std::fwrite(summary.data(), 1, summary.size(), stdout);
    if (auto path = args.Get("--report"); path && !report.WriteTo(*path))
        throw UsageError("--report", "could not write '" + *path + "'");
    return capture.Count(engine::LogLevel::Error) == 0 ? 0 : 1;
}

}  // namespace tessel_app
