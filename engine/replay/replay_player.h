// ReplayPlayer: plays a Replay back into an engine that has not run a frame yet. Before each
// frame, Prepare applies what the recording holds for it (pauses, clock and screen changes, the
// input events, through the same feed the backends use) and gives the frame's time step; after
// the frame, Check compares the state with the recording's checkpoint of that frame, if any.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/replay/replay.h"
#include "engine/replay/replay_recorder.h"

namespace engine {

class Engine;
class FakeClock;

struct ReplayMismatch {
    ReplayCheckpoint recorded;
    ReplayCheckpoint live;
};

class ReplayPlayer {
  public:
    ReplayPlayer(const Replay& replay, ReplayRecorder::Probe probe);

    // True once every recorded frame has run.
    bool finished(const Engine& engine) const;
    // Applies the next frame's recording to `engine` (and `clock` when there is one) and returns
    // its time step; call engine.Frame(dt) right after.
    float Prepare(Engine& engine, FakeClock* clock);
    // After a frame: the first checkpoint whose state differs, or nothing. Frames without a
    // checkpoint cost nothing.
    std::optional<ReplayMismatch> Check(const Engine& engine);
    // Checkpoints compared so far.
    std::size_t checked() const { return nextCheckpoint_; }

  private:
    const Replay& replay_;
    ReplayRecorder::Probe probe_;
    std::size_t nextEvent_ = 0;
    std::size_t nextCheckpoint_ = 0;
};

}  // namespace engine
