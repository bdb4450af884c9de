/*
 * Puts a run's starting conditions into a header, hands it to the recorder and then watches the
 * match list for matches that have ended. The constructor does the first part, before any frame
 * has run; AfterFrame does the rest, passing new results to the library and the callback. The
 * summary is worked out afresh from the match list, so it describes the run so far and not a
 * single match.
 */
#include "app/replay_session.h"

#include <fstream>

#include "app/app_setup.h"
#include "app/cli.h"
#include "app/match_report.h"
#include "app/replay_library.h"
#include "app/replay_probe.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/platform.h"
#include "engine/render/render_system.h"
#include "engine/replay/replay_recorder.h"

namespace tessel_app {

std::string BuildId() {
    return TESSEL_VERSION;
}

void WriteReplay(const engine::Replay& replay, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    replay.Write(out);
    // Closing before the test makes a failed flush count as a failed write.
    out.close();
    if (!out) throw UsageError("--record", "could not write '" + path + "'");
}

ReplaySession::ReplaySession(engine::Engine& engine, uint64_t seed, float fixedDt,
                             const std::string& assetsFolder, ReplayLibrary* library)
    : engine_(engine),
      recorder_(engine.GetSystem<engine::ReplayRecorder>()),
      matches_(engine.GetSystem<MatchReport>()),
      library_(library) {
    engine::Replay header;
    header.build = BuildId();
    header.assetsHash = engine::HashFolder(assetsFolder);
    header.seed = seed;
    header.fixedDt = fixedDt;
    header.touch = engine.GetSystem<engine::InputSystem>().touchSupported();
    header.screen = engine.GetSystem<engine::RenderSystem>().screenSize();
    header.probeNames = ReplayProbeNames();
    if (engine.HasAssets() && RewardedVideoOffered(engine.assets())) header.options.push_back(kRewardedVideo);
    if (engine::Platform* platform = engine.platform()) {
        if (platform->OffersReplays()) header.options.push_back(kOffersReplays);
        header.clockTicks = platform->clock().Now().Ticks();
        if (auto save = platform->preferences().GetString(kSaveKey))
            header.preferences.emplace_back(kSaveKey, *save);
    }
    recorder_.Start(engine, std::move(header), [](auto& values) { FillReplayProbe(values); });
}

// "score" is the best among completed matches, 0 when there is none; "lastScore" comes from the
// last record even if that match is unfinished.
std::vector<std::pair<std::string, double>> ReplaySession::Summary() const {
    const auto& all = matches_.matches();
    double best = 0;
    for (const MatchRecord& m : all)
        if (m.completed) best = std::max(best, static_cast<double>(m.score));
    std::vector<std::pair<std::string, double>> summary = {{"matches", static_cast<double>(all.size())},
                                                           {"score", best}};
    if (!all.empty()) summary.emplace_back("lastScore", static_cast<double>(all.back().score));
    return summary;
}

engine::Replay ReplaySession::Snapshot() const {
    engine::Replay r = recorder_.Snapshot();
    r.summary = Summary();
    return r;
}

void ReplaySession::AfterFrame() {
    const auto& all = matches_.matches();
    std::size_t completed = 0;
    for (std::size_t i = completed_; i < all.size(); ++i) completed += all[i].completed ? 1 : 0;
    if (completed == 0) return;
    // completed_ is the index where the next scan starts. With 2 scanned and 4 records, the third
    // done and the fourth running, it becomes 3, so the fourth is looked at again until it ends.
    // The list is not empty here, since a completed match was just found.
    completed_ = all.size() - (all.back().completed ? 0 : 1);
    if (library_) {
        // Streamed from the recording: a long run's replay is never copied or held whole.
        auto summary = Summary();
        double score = 0;
        // The score is read before the lambda moves `summary` away. Save calls the lambda once and
        // makes the best replay from the file, so the moved-from summary is not written again.
        for (const auto& [k, v] : summary)
            if (k == "score") score = v;
        library_->Save(score, [&](std::ostream& out) { recorder_.Write(out, std::move(summary)); });
    }
    if (onMatchReplay) onMatchReplay(Snapshot());
}

}  // namespace tessel_app
