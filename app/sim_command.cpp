/*
 * Runs one scene headless at a fixed time step and reports what happened. A HeadlessRun is built
 * from the arguments, and the script player and replay session are attached before the scene
 * loads. The frame loop then drives the engine and the session together until the frame limit or
 * the script's quit. After the loop the final state is read into a RunReport, which goes out as a
 * summary, a file or JSON on standard output, and the logged errors decide the exit code.
 */
#include "app/sim_command.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/app_setup.h"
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
#include "engine/core/state_hash.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/script_player.h"
#include "platform/headless/sim_script.h"

namespace tessel_app {

const char* const kSimHelp =
    "usage: tessel sim [--scene FILE] [--script FILE] [--frames N] [--dt S] [--seed N]\n"
    "                  [--clock ISO] [--data-dir DIR] [--assets DIR] [--summary] [--report FILE]\n"
    "                  [--rewarded-video] [--record FILE]\n"
    "\n"
    "Runs a scene headless with a fixed time step, playing the input events of a script, and\n"
    "prints a JSON report (frames run, every match, the raised flags, the save document, log\n"
    "lines by level, a hash of the final scene state) to standard output or to --report FILE.\n"
    "\n"
    "  --scene FILE    scene file, relative to the assets folder (default: the build's first\n"
    "                  scene, the game)\n"
    "  --script FILE   input events by frame (swipes, keys, touches, mouse, clicks on UI objects\n"
    "                  by name, clock jumps, quit); the run ends at its quit or after --frames\n"
    "  --frames N      frames to run (default 600, or the script's last frame)\n"
    "  --dt S          seconds per frame (default 1/60)\n"
    "  --seed N        seed of the random source (default 1)\n"
    "  --clock ISO     the local time the run starts at (default 2026-01-01T12:00:00)\n"
    "  --data-dir DIR  keep preferences in DIR (default: in memory, never the player's save)\n"
    "  --assets DIR    the assets folder (default: the project's own)\n"
    "  --summary       print a short account of the matches instead of the JSON report\n"
    "  --report FILE   write the report there instead of standard output\n"
    "  --rewarded-video  offer the rewarded video on the result screen (a demo of the ad flow)\n"
    "  --record FILE   write the replay of the run there (tessel replay plays it); with\n"
    "                  --data-dir every match's replay is also kept in DIR/replays\n";

int RunSim(const std::vector<std::string>& argv) {
    Args args(argv,
              {"--scene", "--script", "--frames", "--dt", "--seed", "--clock", "--data-dir",
               "--assets", "--report", "--record"},
              {"--help", "--summary", "--rewarded-video"});
    if (args.Has("--help")) {
        std::fputs(kSimHelp, stdout);
        return 0;
    }
    if (!args.positional().empty())
        throw UsageError(args.positional().front(), "unexpected argument");
    const std::optional<std::string> sceneArg = args.Get("--scene");
    std::optional<platform::headless::SimScript> script;
    if (auto path = args.Get("--script")) {
        using platform::headless::SimScript;
        std::error_code ec;
        if (std::filesystem::is_directory(*path, ec))
            throw UsageError("--script", "'" + *path + "' is a folder, not a script file");
        // On failure file_size returns the largest uintmax_t, which would pass for an oversized
        // file. The !ec test lets such a path go on to the open below, where a failure is reported
        // as unreadable. The shift turns bytes into MB: 3145728 >> 20 is 3.
        if (std::filesystem::file_size(*path, ec) > SimScript::kMaxBytes && !ec)
            throw UsageError("--script", "'" + *path + "' is larger than " +
                                             std::to_string(SimScript::kMaxBytes >> 20) + " MB");
        std::ifstream in(*path, std::ios::binary);
        if (!in) throw UsageError("--script", "cannot read '" + *path + "'");
        std::ostringstream text;
        text << in.rdbuf();
        script = platform::headless::SimScript::Parse(text.str(), *path);
    }
    // A script whose last frame is 240 gives a default of 240; one whose last frame is 0 falls
    // back to 600, as a run without a script does. An explicit --frames overrides either.
    const int64_t defaultFrames = script && script->lastFrame() > 0 ? script->lastFrame() : 600;
    const int64_t frames =
        args.GetInt("--frames", defaultFrames, 1, platform::headless::SimScript::kMaxFrames);
    engine::DateTime start(2026, 1, 1, 12, 0, 0);
    // Without --clock the condition stops at its first half and start keeps the noon default.
    if (auto clock = args.Get("--clock"); clock && !engine::DateTime::ParseIso(*clock, start))
        throw UsageError("--clock",
                         "expected a local time YYYY-MM-DDTHH:MM:SS, got '" + *clock + "'");
    const double dt = args.GetDouble("--dt", 1.0 / 60.0, 0.0, 1.0);
    const uint64_t seed = args.GetSeed("--seed", 1);
    const std::string assetsDir = args.GetOr("--assets", DefaultAssetsFolder());
    HeadlessRun run(assetsDir, seed, start, args.Get("--data-dir"));
    if (args.Has("--rewarded-video")) OfferRewardedVideo(run.assets);
    // This check waits until here because it needs the asset database of the run.
    if (sceneArg && !run.assets.Exists(*sceneArg))
        throw UsageError("--scene", "no scene file '" + *sceneArg + "' under " + assetsDir);
    engine::Engine& eng = run.engine;
    engine::CapturingSink& capture = run.capture;
    engine::FakeClock* clockPtr = &run.clock();
    const int sceneIndex = SelectScene(eng, sceneArg);
    // Taken from the build list by index, so the report names the scene even when --scene was left
    // out.
    const std::string scene = eng.buildScenes()[static_cast<std::size_t>(sceneIndex)];
    auto& matchReport = eng.GetSystem<MatchReport>();
    platform::headless::ScriptPlayer* player = nullptr;
    if (script) {
        player = &eng.GetSystem<platform::headless::ScriptPlayer>();
        // The script is moved away here, so anything needed from it, such as lastFrame, has to be
        // read earlier.
        player->Play(eng, std::move(*script), clockPtr);
    }
    // Declared before the session so that it is destroyed after it, because the session is handed
    // a pointer to this object. Without --data-dir that pointer is null.
    std::optional<ReplayLibrary> library;
    if (auto dir = args.Get("--data-dir")) library.emplace(*dir);
    ReplaySession session(eng, seed, static_cast<float>(dt), assetsDir, library ? &*library : nullptr);
    eng.LoadSceneNow(sceneIndex);
    int64_t ran = 0;
    // The quit is tested between frames, so the frame that raises it still finishes and counts.
    // With --frames 600 and a quit raised in the 121st frame, ran ends at 121.
    while (ran < frames && !(player && player->quitRequested())) {
        eng.Frame(static_cast<float>(dt));
        session.AfterFrame();
        ++ran;
    }
    if (auto path = args.Get("--record")) WriteReplay(session.Snapshot(), *path);

    RunReport report;
    report.Set("scene", scene);
    report.Set("frames", ran);
    report.Set("quit", player && player->quitRequested());
    report.Set("seed", seed);
    report.Set("dt", dt);
    report.Set("gameTime", static_cast<double>(eng.time().time));
    // The cast names one overload of Set; an integer type that matches none of them exactly would
    // be ambiguous.
    report.Set("rootObjects", static_cast<uint64_t>(eng.RootCount()));
    report.Set("stateHash", engine::StateHash::Of(eng));
    report.AddLogCounts(capture);
    report.AddMatches(matchReport, eng);
    // Left out of the report without a script, unlike "quit", which is then false.
    if (player) report.Set("scriptProblems", player->problems());
    report.Set("clock", clockPtr->Now().ToIso());
    report.AddLogLines(capture);

    if (args.Has("--summary")) {
        const std::string summary = report.Summary();
        std::fwrite(summary.data(), 1, summary.size(), stdout);
    }
    // --report and --summary can be combined: the JSON goes to the file and the summary to
    // standard output. The JSON is printed only when neither is given.
    if (auto path = args.Get("--report")) {
        if (!report.WriteTo(*path)) throw UsageError("--report", "could not write '" + *path + "'");
    } else if (!args.Has("--summary")) {
        const std::string text = report.Json();
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    // A logged error makes the result 1 even when every frame ran; warnings do not.
    return capture.Count(engine::LogLevel::Error) == 0 ? 0 : 1;
}

}  // namespace tessel_app
