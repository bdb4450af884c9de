// ReplayViewer: the controls of a replay shown in the window (tessel play --replay). Space
// pauses and resumes, the right arrow steps one frame while paused, 1, 2 and 4 set
// the speed; each window frame runs as many recorded frames as the speed says, comparing the
// checkpoints as it goes. At the end, or at the first difference, it stops on that frame.
#pragma once

#include <optional>
#include <string>

#include "engine/input/key_code.h"
#include "engine/replay/replay_player.h"

namespace tessel_app {

class ReplayRun;

class ReplayViewer {
  public:
    explicit ReplayViewer(ReplayRun& run) : run_(run) {}

    // One window frame.
    void RunFrames();
    void OnKey(engine::KeyCode key, bool down);

    bool paused() const { return paused_; }
    int speed() const { return speed_; }
    const std::optional<engine::ReplayMismatch>& mismatch() const { return mismatch_; }

  private:
    void Step();

    ReplayRun& run_;
    bool paused_ = false;
    bool stepOnce_ = false;
    int speed_ = 1;
    bool announcedEnd_ = false;
    std::optional<engine::ReplayMismatch> mismatch_;
};

}  // namespace tessel_app
