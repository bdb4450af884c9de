// ReplaySession: records a tessel run (play, the browser, sim, bot) from its first frame. The
// header takes the seed, the clock, the screen, touch or keyboard, the stored save, the build and
// the assets' hash; after each frame the caller calls AfterFrame, and every match that ended is
// kept in the library (when there is one) as the replay of the run up to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/replay/replay.h"

namespace engine {
class Engine;
class ReplayRecorder;
}  // namespace engine

namespace tessel_app {

class MatchReport;
class ReplayLibrary;

class ReplaySession {
  public:
    // The preferences key whose document a replay starts from.
    static constexpr const char* kSaveKey = "TesselSaveData";
    // The option of a run started with --rewarded-video.
    static constexpr const char* kRewardedVideo = "rewarded-video";
    // The option of a run whose platform offered its replays (the result screen's "save replay").
    static constexpr const char* kOffersReplays = "offers-replays";

    // `fixedDt` 0 for a frame loop whose steps vary. Call before the engine's first frame, once
    // the backend set the screen size and the touch mode.
    ReplaySession(engine::Engine& engine, uint64_t seed, float fixedDt, const std::string& assetsFolder,
                  ReplayLibrary* library);

    void AfterFrame();
    // The replay of the run so far.
    engine::Replay Snapshot() const;
    // Called with each match's replay as it is kept (the browser offers it for download).
    std::function<void(const engine::Replay&)> onMatchReplay;

  private:
    std::vector<std::pair<std::string, double>> Summary() const;
    engine::Engine& engine_;
    engine::ReplayRecorder& recorder_;
    MatchReport& matches_;
    ReplayLibrary* library_;
    std::size_t completed_ = 0;
};

// The program's build, as replays name it.
std::string BuildId();
// Writes `replay` to `path` (a UsageError naming --record when it cannot).
void WriteReplay(const engine::Replay& replay, const std::string& path);

}  // namespace tessel_app
