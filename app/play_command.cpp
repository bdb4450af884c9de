/*
 * Runs the game, or a recording of it, in a desktop window and turns the outcome into an exit
 * status. RunPlay checks the options, hands --replay over to ShowReplay, and otherwise builds the
 * platform, the engine, the window and the recording session in that order. Per-frame work hangs
 * on the window app's callbacks, which are set before Run: one advances the engine for the bot,
 * one feeds the session and the status file, one collects RoomTimings. Builds without desktop
 * support end in a usage error after the option checks.
 */
#include "app/play_command.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "app/bot_player.h"
#include "app/cli.h"
#include "app/play_status.h"
#include "app/replay_library.h"
#include "app/replay_run.h"
#include "app/replay_session.h"
#include "app/replay_viewer.h"
#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

#if TESSEL_HAS_DESKTOP
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/file_data_folder.h"
#include "platform/gl/gl_renderer.h"
#include "platform/openal/openal_audio_device.h"
#endif

namespace tessel_app {

const char* const kPlayHelp =
    "usage: tessel play [--scene FILE] [--window WxH] [--touch] [--data-dir DIR] [--assets DIR]\n"
    "                   [--seed N] [--frames N] [--screenshot FILE] [--stats] [--bot]\n"
    "                   [--rewarded-video] [--replay FILE] [--status FILE]\n"
    "\n"
    "Plays in a window: the build's first scene from project.json unless --scene names another.\n"
    "Progress is kept in $XDG_DATA_HOME/tessel (or ~/.local/share/tessel). Losing focus pauses.\n"
    "Every match is recorded: the folder's replays/ keeps the last 20 and the best one.\n"
    "\n"
    "  --scene FILE       scene file, relative to the assets folder\n"
    "  --window WxH       window size in screen points (default 540x960)\n"
    "  --touch            count as a touch device: mouse drags act as a finger\n"
    "  --data-dir DIR     keep the player's files there instead\n"
    "  --assets DIR       the assets folder (default: the project's own)\n"
    "  --seed N           seed of the random source (default: a new one each run)\n"
    "  --frames N         stop after N frames\n"
    "  --screenshot FILE  render --frames frames (default 60) at 1/60 s each and write the last\n"
    "                     as a PNG; with SDL_VIDEODRIVER=offscreen no display is needed\n"
    "  --stats            print frame times (median, 99th percentile) and the time to the\n"
    "                     first frame as JSON when the run ends, each frame counted until GL\n"
    "                     has finished drawing it; with --bot also, per room passed, the\n"
    "                     frames' median and 99th percentile (of the time and of the processor\n"
    "                     time, all threads) and the most draw calls\n"
    "  --bot              the built-in player plays (as tessel bot does), at a fixed 1/60 s a\n"
    "                     frame however fast the frames are drawn\n"
    "  --rewarded-video   offer the rewarded video on the result screen (a demo of the ad flow)\n"
    "  --replay FILE      show a recorded run instead of playing (the save is not touched):\n"
    "                     space pauses, the right arrow steps a frame, 1, 2 and 4 set the speed\n"
    "  --status FILE      keep where the game is in FILE, for scripts that drive the window:\n"
    "                     {\"frame\": N, \"screen\": \"menu\", \"matchesEnded\": N}, rewritten whole\n"
    "                     when the screen changes and every 10 frames; screens are loading,\n"
    "                     menu, help, playing, paused, store, settings, result and between\n";

namespace {

// "540x960": width and height from 64 to 8192.
void ParseWindowSize(const std::string& text, int& width, int& height) {
    // The first x splits the text, and from_chars must use up each half completely. "540x960"
    // gives 540 and 960; "540x" is refused for its empty half, "540x960x2" and "540x960px" for the
    // characters left over. A number too large for an int is reported through r.ec.
    const auto x = text.find('x');
    auto number = [&](std::string_view s, int& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 64 &&
               out <= 8192;
    };
    const std::string_view all(text);
    if (x == std::string::npos || !number(all.substr(0, x), width) ||
        !number(all.substr(x + 1), height))
        throw UsageError("--window",
                         "expected WIDTHxHEIGHT with each from 64 to 8192, such as "
                         "540x960, got '" +
                             text + "'");
}

#if TESSEL_HAS_DESKTOP
// The work of each frame (engine step, drawing, present) and its draw calls, by the rooms passed
// when it ran.
struct RoomTimings {
    struct Room {
        std::vector<float> ms, cpuMs;
        int drawCalls = 0;  // the most in one frame
    };
    std::vector<Room> byRoom;

    // A negative room counts as room 0. Growing to r + 1 can leave entries without frames: a first
    // call with room 3 makes four entries, three of them empty, and Json skips those.
    void Add(int32_t room, double ms, double cpuMs, int drawCalls) {
        const auto r = static_cast<std::size_t>(std::max(room, 0));
        if (r >= byRoom.size()) byRoom.resize(r + 1);
        byRoom[r].ms.push_back(static_cast<float>(ms));
        byRoom[r].cpuMs.push_back(static_cast<float>(cpuMs));
        byRoom[r].drawCalls = std::max(byRoom[r].drawCalls, drawCalls);
    }
    // ", \"rooms\": [{\"room\": 0, \"frames\": F, \"median\": M, \"p99\": P,
    // \"cpuMedian\": CM, \"cpuP99\": CP, \"drawCalls\": D}, ...]"
    std::string Json() const {
        using platform::desktop::Quantile;
        // Starts with a comma because the text goes behind the last field of the --stats object,
        // inside its braces. The test for '[' below keeps a second comma away from the first entry
        // printed, which need not be room 0.
        std::string out = ", \"rooms\": [";
        char entry[224];
        for (std::size_t r = 0; r < byRoom.size(); ++r) {
            const Room& room = byRoom[r];
            if (room.ms.empty()) continue;
            std::snprintf(entry, sizeof entry,
                          "%s{\"room\": %zu, \"frames\": %zu, \"median\": %.3f, \"p99\": %.3f, "
                          "\"cpuMedian\": %.3f, \"cpuP99\": %.3f, \"drawCalls\": %d}",
                          out.back() == '[' ? "" : ", ", r, room.ms.size(), Quantile(room.ms, 0.5),
                          Quantile(room.ms, 0.99), Quantile(room.cpuMs, 0.5),
                          Quantile(room.cpuMs, 0.99), room.drawCalls);
            out += entry;
        }
        return out + "]";
    }
};

// tessel play --replay: the recording in the window, driven by the viewer's controls.
int ShowReplay(const std::string& path, const std::string& assetsDir, const Args& args) {
    ReplayRun run(engine::Replay::Load(path), assetsDir);
    if (const std::string note = run.Provenance(); !note.empty())
        std::fprintf(stderr, "tessel: %s: %s\n", path.c_str(), note.c_str());
    platform::desktop::DesktopOptions options;
    // The recorded screen, halved until it fits a desktop screen.
    options.fixedScreen = run.replay().screen;
    // Only the height decides, and both sides are halved together to keep the shape: 1080x2340
    // becomes 540x1170 and then 270x585. The game still gets the full recorded size through
    // fixedScreen, so the size of the window does not alter what is replayed.
    options.window.width = run.replay().screen.x;
    options.window.height = run.replay().screen.y;
    while (options.window.height > 1000) {
        options.window.width /= 2;
        options.window.height /= 2;
    }
    if (auto w = args.Get("--window")) ParseWindowSize(*w, options.window.width, options.window.height);
    options.frames = args.GetInt("--frames", 0, 1, 100'000'000);
    options.screenshot = args.GetOr("--screenshot", "");
    platform::desktop::DesktopApp app(run.engine(), options);
    ReplayViewer viewer(run);
    // The viewer decides how many frames run, which is what lets it pause, step and change speed.
    // The time handed in by the app is ignored.
    app.runFrames = [&viewer](float) { viewer.RunFrames(); };
    app.onKey = [&viewer](engine::KeyCode key, bool down) { viewer.OnKey(key, down); };
    app.Run();
    return viewer.mismatch() ? 1 : 0;
}
#endif

}  // namespace

int RunPlay(const std::vector<std::string>& argv) {
    // Taken before anything else, so that the startTime given to the window app also covers
    // reading the options and opening the assets.
    const auto started = std::chrono::steady_clock::now();
    Args args(
        argv,
        {"--scene", "--window", "--data-dir", "--assets", "--seed", "--frames", "--screenshot",
         "--replay", "--status"},
        {"--help", "--touch", "--stats", "--rewarded-video", "--bot"});
    if (args.Has("--help")) {
        std::fputs(kPlayHelp, stdout);
        return 0;
    }
    if (!args.positional().empty())
        throw UsageError(args.positional().front(), "unexpected argument");
    int width = 540, height = 960;
    if (auto w = args.Get("--window")) ParseWindowSize(*w, width, height);
    const std::string screenshot = args.GetOr("--screenshot", "");
    // GetOr gives an empty string both for an absent option and for an empty name; Has tells the
    // two apart, so only the empty name is an error.
    if (args.Has("--screenshot") && screenshot.empty())
        throw UsageError("--screenshot", "needs a file name");
    if (args.Has("--status") && args.GetOr("--status", "").empty())
        throw UsageError("--status", "needs a file name");
    // 0 means no limit and is only the default, since a given value must be at least 1. A
    // screenshot run defaults to 60 because it needs a last frame to write.
    const int64_t frames = args.GetInt("--frames", screenshot.empty() ? 0 : 60, 1, 100'000'000);
    const uint64_t seed = args.GetSeed("--seed", std::random_device{}());
    const std::string assetsDir = args.GetOr("--assets", DefaultAssetsFolder());
    if (!std::filesystem::is_directory(assetsDir))
        throw UsageError("--assets", "no folder '" + assetsDir + "'");
#if TESSEL_HAS_DESKTOP
    // ReplayRun takes the assets folder itself, so this path leaves before a database is opened
    // here and before --scene is looked at.
    if (auto replay = args.Get("--replay")) return ShowReplay(*replay, assetsDir, args);
#endif
    engine::AssetDatabase assets(assetsDir);
    if (args.Has("--rewarded-video")) OfferRewardedVideo(assets);
    const auto scene = args.Get("--scene");
    if (scene && !assets.Exists(*scene))
        throw UsageError("--scene", "no scene file '" + *scene + "' under " + assetsDir);

#if TESSEL_HAS_DESKTOP
    // With no display SDL would fall back to drawing offscreen: an endless run that nobody can
    // see or close is refused, unless the caller chose a video driver or asked for a bounded run.
    const char* const noDisplay =
        "no display to show the window on (tessel sim runs headless; --screenshot FILE renders "
        "offscreen)";
    // Only null is tested, so a variable that is set but empty also counts as the caller's choice.
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen && frames == 0 && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        throw UsageError("play", noDisplay);

    const std::filesystem::path dataDir =
        platform::desktop::ResolveDataFolder(args.GetOr("--data-dir", ""));

    engine::CapturingSink capture(0);  // counts the errors for the exit status
    engine::StderrSink console(engine::LogLevel::Warning);
    engine::InstalledSink installedConsole(console);

    // The engine is given the addresses of the platform and the assets. Both are declared before
    // it and so are destroyed after it; keep that order.
    platform::desktop::DesktopPlatform platform(dataDir);
    engine::Engine eng;
    eng.random().Seed(seed);
    eng.SetPlatform(&platform);
    eng.SetAssets(&assets);
    ApplyProjectSettings(eng, assets);
    // The named scene takes the first place, because LoadSceneNow(0) below starts whatever stands
    // there. The others keep their indexes: a list of A and B with --scene C becomes C and B. An
    // empty list becomes just the named scene.
    if (scene) {
        std::vector<std::string> scenes = eng.buildScenes();
        if (scenes.empty())
            scenes.push_back(*scene);
        else
            scenes.front() = *scene;
        eng.SetBuildScenes(scenes);
    }
    if (eng.buildScenes().empty())
        throw UsageError("play", "project.json lists no scenes and no --scene was given");

    platform::desktop::DesktopOptions options;
    options.window.width = width;
    options.window.height = height;
    options.window.samples = 4;
    options.touch = args.Has("--touch");
    options.frames = frames;
    options.screenshot = screenshot;
    options.startTime = started;
    options.finishFrames = args.Has("--stats");
    std::unique_ptr<platform::desktop::DesktopApp> app;
    // Caught only to add the hint about tessel sim. The new error keeps the old text in front and
    // goes on to main, which exits with status 1.
    try {
        app = std::make_unique<platform::desktop::DesktopApp>(eng, options);
    } catch (const engine::Error& e) {
        throw engine::Error(std::string(e.what()) +
                            " (with no display, tessel sim runs the game headless)");
    }
    // The earlier check sees only environment variables. DISPLAY may be set and SDL may still have
    // settled on a driver that shows nothing, which is known only once the window exists. A null
    // driver name becomes an empty string, as std::string must not be built from null.
    const std::string driver = app->window().VideoDriver() ? app->window().VideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !driverChosen && frames == 0)
        throw UsageError("play", noDisplay);
    // Synthesized sounds are kept in the data folder, so only the first start synthesizes them.
    platform::openal::InstallOpenAlAudio(eng, (dataDir / "sound-cache").string());
    const bool bot = args.Has("--bot");
    ReplayLibrary library(dataDir);
    // The session gets the same seed the engine was seeded with, and the fixed step of 1/60 s for
    // screenshot and bot runs; a live run passes 0. For the bot this has to agree with the step
    // used in runFrames below.
    ReplaySession session(eng, seed, screenshot.empty() && !bot ? 0.f : 1.f / 60, assetsDir,
                          &library);
    std::optional<PlayStatus> status;
    if (auto file = args.Get("--status")) status.emplace(eng, *file);
    // The callbacks hold references to locals of this function, so those must live until Run
    // returns. The status is written after the session has handled the frame, and only when
    // --status created it.
    app->afterFrame = [&session, &status] {
        session.AfterFrame();
        if (status) status->AfterFrame();
    };
    RoomTimings roomTimings;
    if (bot) {
        eng.GetSystem<BotPlayer>().Play(eng, nullptr);
        // One call is one engine frame of 1/60 s, whatever time the app measured: 60 calls advance
        // the game by a second even if drawing them took three.
        app->runFrames = [&eng](float) { eng.Frame(1.f / 60); };
        if (args.Has("--stats"))
            app->onFrameTimed = [&roomTimings, &app](double ms, double cpuMs) {
                roomTimings.Add(BotPlayer::RoomsPassed(), ms, cpuMs,
                                app->renderer().lastFrame().drawCalls);
            };
    }
    eng.LoadSceneNow(0);
    app->Run();
    // The engine is shut down before the figures are printed. The app still exists then, so its
    // statistics and the renderer's last frame can be read.
    eng.Shutdown();

    if (args.Has("--stats")) {
        const platform::desktop::FrameStats s = app->stats();
        const auto& r = app->renderer().lastFrame();
        // Prints a single JSON object on one line. The top-level drawCalls belongs to the last
        // frame, whereas the per-room figures keep the highest. The string made by Json() lives
        // until the printf call ends, so passing its c_str() is valid.
        std::printf(
            "{\"frames\": %lld, \"window\": [%d, %d], \"firstFrameMs\": %.2f, "
            "\"frameMs\": {\"median\": %.3f, \"p99\": %.3f}, "
            "\"workMs\": {\"median\": %.3f, \"p99\": %.3f}, \"drawCalls\": %d, \"samples\": %d%s}\n",
            static_cast<long long>(s.frames), app->window().DrawableSize().x,
            app->window().DrawableSize().y, s.firstFrameMs, s.intervalMedianMs, s.intervalP99Ms,
            s.workMedianMs, s.workP99Ms, r.drawCalls, app->renderer().samples(),
            bot ? roomTimings.Json().c_str() : "");
    }
    // Counted after Shutdown, so an error captured while the engine closes also makes the status
    // 1. Warnings do not affect it.
    return capture.Count(engine::LogLevel::Error) == 0 ? 0 : 1;
#else
    (void)frames;
    (void)seed;
    throw UsageError("play", "this build has no desktop window (tessel sim runs headless)");
#endif
}

}  // namespace tessel_app
