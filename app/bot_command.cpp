/*
 * Plays matches without a window and reports on them. RunBot parses the options, builds a
 * HeadlessRun, hands the input to BotPlayer and steps frames until enough matches are complete or
 * the frame limit is reached. MatchReport gathers the records while the frames run, and the loop
 * polls them to decide when to stop. The records, the captured log and the counters then go into
 * one RunReport, which gives the printed summary and the optional file.
 */
#include "app/bot_command.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/app_setup.h"
#include "app/bot_player.h"
#include "app/cli.h"
#include "app/headless_run.h"
#include "app/match_report.h"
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
    "\n"
    "The built-in player plays matches of the in-game scene headless, steering with the arrow\n"
    "keys along ways it plans through each room, and retrying after each death. Prints one line\n"
    "per match (score, pieces, rooms passed, what ended it) and what the save holds.\n"
    "\n"
    "  --matches N     matches to play (default 3)\n"
    "  --seed N        seed of the random source (default 1); a seed always plays the same\n"
    "  --data-dir DIR  keep the save in DIR (default: a save that lives only for the run)\n"
    "  --report FILE   also write the full JSON report there\n"
    "  --max-frames N  stop after this many frames even if matches remain (default 200000)\n";

int RunBot(const std::vector<std::string>& argv) {
    Args args(argv, {"--matches", "--seed", "--data-dir", "--report", "--max-frames", "--assets"},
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
    // The clock starts at a fixed date instead of the real one, so the time of day at which the
    // command is run does not enter a seeded run.
    HeadlessRun run(args.GetOr("--assets", DefaultAssetsFolder()), seed,
                    engine::DateTime(2026, 1, 1, 12, 0, 0), args.Get("--data-dir"));
    engine::Engine& eng = run.engine;
    engine::CapturingSink& capture = run.capture;
    auto& matchReport = eng.GetSystem<MatchReport>();
    auto& bot = eng.GetSystem<BotPlayer>();
    bot.Play(eng, &run.clock());
    eng.LoadSceneNow(0);

    // Counts finished matches, not records: a match still being played already has a record, so
    // three records with the last one running give 2.
    auto completed = [&] {
        int64_t n = 0;
        for (const MatchRecord& m : matchReport.matches()) n += m.completed ? 1 : 0;
        return n;
    };
    int64_t ran = 0;
    // The frame limit ends the run even when the bot gets stuck and no further match completes.
    while (ran < maxFrames && completed() < matches) {
        // The step is fixed and independent of real time; the default limit of 200000 frames
        // covers about 3333 simulated seconds.
        eng.Frame(1.f / 60);
        ++ran;
    }

    RunReport report;
    report.Set("seed", seed);
    report.Set("frames", ran);
    report.Set("matchesWanted", matches);
    report.Set("unplannedRooms", static_cast<int64_t>(bot.unplannedRooms()));
    report.AddLogCounts(capture);
    report.AddMatches(matchReport, eng);
    report.AddLogLines(capture);
    std::string summary = report.Summary();
    // Without a record the average would divide by zero. An unfinished match counts too: 4, 6 and
    // 2 rooms over three records give 4.
    if (!matchReport.matches().empty()) {
        int64_t rooms = 0;
        for (const MatchRecord& m : matchReport.matches()) rooms += m.roomsPassed;
        summary += engine::Format(
            "{0} rooms passed per match\n",
            static_cast<double>(rooms) / static_cast<double>(matchReport.matches().size()));
    }
    std::fwrite(summary.data(), 1, summary.size(), stdout);
    // The summary is already printed here, so a failed write loses just the file. The exception
    // makes main return 2.
    if (auto path = args.Get("--report"); path && !report.WriteTo(*path))
        throw UsageError("--report", "could not write '" + *path + "'");
    // Logged errors decide the exit code; stopping at the frame limit does not change it.
    return capture.Count(engine::LogLevel::Error) == 0 ? 0 : 1;
}

}  // namespace tessel_app
