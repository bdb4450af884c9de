// ReplayRecorder: records the running engine as a Replay. Right after the input system applied a
// frame's events it keeps them, with the frame's time step (when the replay's step is not fixed),
// changes of the local clock (at most one a second) and of the screen size, and pauses; every
// 60 frames it takes a checkpoint of the state the previous frame left. Its buffers are reserved
// for a long match up front, so steady play allocates nothing.
#pragma once

#include <array>

#include "engine/core/function.h"
#include "engine/core/system.h"
#include "engine/replay/replay.h"

namespace engine {

class Engine;

class ReplayRecorder final : public EngineSystem {
  public:
    using Probe = Function<void(std::array<float, ReplayCheckpoint::kProbeValues>&)>;
    // Reserved up front: ten minutes of frames at 60 a second and their events.
    static constexpr std::size_t kReservedFrames = 36'000;
    static constexpr std::size_t kReservedEvents = 32'768;

    int Priority() const override { return -999; }  // right after the input system
    // Starts recording `engine`, which has not run a frame yet, under `header` (seed, clock,
    // screen, preferences, build, ...). `probe` fills a checkpoint's numbers.
    void Start(Engine& engine, Replay header, Probe probe);
    void Stop() { engine_ = nullptr; }
    bool recording() const { return engine_ != nullptr; }

    void BeginFrame() override;
    void OnApplicationPause(bool paused) override;

    // The checkpoint of the state now, between frames.
    ReplayCheckpoint Checkpoint() const;
    // The replay of every frame run so far, closed by a checkpoint of the state now.
    Replay Snapshot() const;
    // Writes that replay, with `summary`, without copying the recording.
    void Write(std::ostream& out, std::vector<std::pair<std::string, double>> summary);
    const Replay& replay() const { return replay_; }

  private:
    Engine* engine_ = nullptr;
    Replay replay_;
    Probe probe_;
    int64_t lastClockSecond_ = 0;
    Vec2Int lastScreen_;
};

}  // namespace engine
