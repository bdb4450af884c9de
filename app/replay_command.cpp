/*
 * Plays a recording without a window and reports what happened in it. ReplayRun owns the engine
 * and advances it through Step, either to the end or to the first difference; the report is then
 * read from the engine as it stands. The summary goes to stdout, and notes and differences go to
 * stderr. The exit status is 1 when a difference was found.
 */
#include "app/replay_command.h"

#include <cstdio>

#include "app/app_setup.h"
#include "app/cli.h"
#include "app/match_report.h"
#include "app/replay_run.h"
#include "app/run_report.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/state_hash.h"

namespace tessel_app {

const char* const kReplayHelp =
    "usage: tessel replay FILE [--check] [--report FILE] [--assets DIR]\n"
    "\n"
    "Plays a recorded run (tessel play, the browser, sim and bot record them; see\n"
    "docs/replay_format.md) headless as fast as it goes and prints what happened in it. The\n"
    "player's save is never touched: the run starts from the save stored in the replay.\n"
    "\n"
    "  --check        compare the state with the recording every 60 frames and at the end; on\n"
    "                 the first difference print the frame and what differs (the character's\n"
    "                 position, pieces, rooms, the hazard) and exit with status 1\n"
    "  --report FILE  also write a JSON report there (frames, checkpoints compared, matches,\n"
    "                 the final state hash, the first difference)\n"
    "  --assets DIR   the assets folder (default: the project's own)\n";

int RunReplay(const std::vector<std::string>& argv) {
    Args args(argv, {"--report", "--assets"}, {"--help", "--check"});
    if (args.Has("--help")) {
        std::fputs(kReplayHelp, stdout);
        return 0;
    }
    // Exactly one file is accepted, and the message depends on whether there were none or too
    // many.
    if (args.positional().size() != 1)
        throw UsageError("replay", args.positional().empty() ? "needs a replay file" : "takes one replay file");
    const std::string path = args.positional().front();
    const bool check = args.Has("--check");
    ReplayRun run(engine::Replay::Load(path), args.GetOr("--assets", DefaultAssetsFolder()));
    if (const std::string note = run.Provenance(); !note.empty())
        std::fprintf(stderr, "tessel: %s: %s\n", path.c_str(), note.c_str());
    // The loop stops at the first difference, so the engine stays in the state in which it was
    // found, and the frame count, hash and matches below describe that moment.
    std::optional<engine::ReplayMismatch> mismatch;
    while (!run.finished() && !mismatch) mismatch = run.Step(check);

    engine::Engine& eng = run.engine();
    RunReport report;
    report.Set("replay", path);
    report.Set("frames", static_cast<int64_t>(eng.time().frameCount));
    report.Set("recordedFrames", run.replay().frames);
    // 0 without --check.
    report.Set("checkpointsCompared", static_cast<uint64_t>(check ? run.checked() : 0));
    report.Set("stateHash", engine::StateHash::Of(eng));
    // An empty string means that no difference was found.
    report.Set("mismatch", mismatch ? run.Describe(*mismatch) : std::string());
    report.AddLogCounts(run.run().capture);
    report.AddMatches(eng.GetSystem<MatchReport>(), eng);
    report.AddLogLines(run.run().capture);
    const std::string summary = report.Summary();
    // Written by length, so the summary is not treated as a format string and a percent sign in a
    // log line prints as it is.
    std::fwrite(summary.data(), 1, summary.size(), stdout);
    if (check && !mismatch)
        std::printf("Matches the recording at all %zu checkpoints\n", run.checked());
    // The report is written before the mismatch decides the status, so a differing run leaves its
    // report too. If the file cannot be written, the UsageError ends the command here with status
    // 2 from main, whether or not there was a difference.
    if (auto out = args.Get("--report"); out && !report.WriteTo(*out))
        throw UsageError("--report", "could not write '" + *out + "'");
    if (mismatch) {
        std::fprintf(stderr, "tessel: %s: %s\n", path.c_str(), run.Describe(*mismatch).c_str());
        return 1;
    }
    return 0;
}

}  // namespace tessel_app
