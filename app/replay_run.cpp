/*
 * Rebuilds the conditions of a recording and then advances the game by its recorded frames. The
 * constructor puts the stored settings into the headless run before it loads scene 0. Step lets
 * the player prepare the engine, runs one frame with the time step it gets back and, when asked,
 * compares the result. A mismatch from Step goes to Describe, which words it for the user.
 */
#include "app/replay_run.h"

#include <cmath>

#include "app/app_setup.h"
#include "app/match_report.h"
#include "app/replay_probe.h"
#include "app/replay_session.h"
#include "engine/core/format.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"

namespace tessel_app {

// replay_ is declared first in the class, so run_ and player_ are built from the recording already
// moved into it; keep that member order.
ReplayRun::ReplayRun(engine::Replay replay, const std::string& assetsDir)
    : replay_(std::move(replay)),
      assetsHash_(engine::HashFolder(assetsDir)),
      run_(assetsDir, replay_.seed, engine::DateTime(replay_.clockTicks), std::nullopt),
      player_(replay_, [](auto& values) { FillReplayProbe(values); }) {
    // The save, screen, touch mode and options are in place before LoadSceneNow, so the scene's
    // start already sees the recorded values.
    for (const auto& [key, value] : replay_.preferences) run_.platform.preferences().SetString(key, value);
    run_.engine.GetSystem<engine::RenderSystem>().SetScreenSize(replay_.screen);
    run_.engine.GetSystem<engine::InputSystem>().SetTouchSupported(replay_.touch);
    for (const std::string& option : replay_.options) {
        if (option == ReplaySession::kRewardedVideo) OfferRewardedVideo(run_.assets);
        if (option == ReplaySession::kOffersReplays) run_.platform.offersReplays = true;
    }
    run_.engine.GetSystem<MatchReport>();  // watching from the start, as the recording did
    run_.engine.LoadSceneNow(0);
}

std::string ReplayRun::Provenance() const {
    const bool build = replay_.build != BuildId();
    const bool assets = replay_.assetsHash != assetsHash_;
    std::string unknown;
    for (const std::string& option : replay_.options)
        if (option != ReplaySession::kRewardedVideo && option != ReplaySession::kOffersReplays) unknown += (unknown.empty() ? "" : ", ") + option;
    if (!build && !assets && unknown.empty()) return {};
    // Unknown options are mentioned when build and assets both match; otherwise the line below
    // names the build, the assets or both.
    if (!build && !assets) return "recorded with options this build does not know (" + unknown + "); playing it anyway";
    std::string line = "recorded ";
    if (build) line += "by build " + replay_.build + " (this is " + BuildId() + ")";
    if (build && assets) line += " and ";
    if (assets) line += "with other assets";
    return line + "; playing it anyway, it may leave the recording";
}

std::optional<engine::ReplayMismatch> ReplayRun::Step(bool check) {
    const float dt = player_.Prepare(run_.engine, &run_.clock());
    run_.engine.Frame(dt);
    return check ? player_.Check(run_.engine) : std::nullopt;
}

std::string ReplayRun::Describe(const engine::ReplayMismatch& m) const {
    std::string what;
    for (std::size_t i = 0; i < replay_.probeNames.size() && i < m.live.probe.size(); ++i) {
        const float live = m.live.probe[i], recorded = m.recorded.probe[i];
        // NaN never equals itself, so without the second test a value that is NaN in both runs
        // would be reported as a difference.
        if (live == recorded || (std::isnan(live) && std::isnan(recorded))) continue;
        what += (what.empty() ? "" : ", ") +
                engine::Format("{0} is {1}, recorded {2}", replay_.probeNames[i], live, recorded);
    }
    if (what.empty()) what = "the scene differs (the character, pieces, rooms and hazard are as recorded)";
    // Checkpoints come every 60 frames: the run left the recording after the last one that matched.
    const int64_t before = m.recorded.frame - engine::Replay::kCheckpointEvery;
    const std::string matched =
        before > 0 ? engine::Format(" (the checkpoint of frame {0} matched)", before) : std::string();
    return engine::Format("leaves the recording at frame {0}{1}: {2}", m.recorded.frame, matched, what);
}

}  // namespace tessel_app
