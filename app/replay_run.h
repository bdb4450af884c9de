// ReplayRun: a recorded run set up to play again: the headless platform with the recording's
// seed, clock, screen, touch mode and stored save (in memory, never the player's), the game's
// first scene loaded, and a ReplayPlayer feeding it frame by frame. tessel replay plays it as fast
// as it goes; tessel play --replay shows it in the window.
#pragma once

#include <optional>
#include <string>

#include "app/headless_run.h"
#include "engine/replay/replay.h"
#include "engine/replay/replay_player.h"

namespace tessel_app {

class ReplayRun {
  public:
    ReplayRun(engine::Replay replay, const std::string& assetsDir);

    // One line on how the recording's build or assets differ from this program's; empty when
    // they are the same.
    std::string Provenance() const;
    bool finished() const { return player_.finished(run_.engine); }
    // Runs the next recorded frame; with `check`, the difference at its checkpoint, if any.
    std::optional<engine::ReplayMismatch> Step(bool check);
    // "at frame N: characterY is 12.5, recorded 13 ..." naming what differs.
    std::string Describe(const engine::ReplayMismatch& m) const;

    const engine::Replay& replay() const { return replay_; }
    HeadlessRun& run() { return run_; }
    engine::Engine& engine() { return run_.engine; }
    std::size_t checked() const { return player_.checked(); }

  private:
    engine::Replay replay_;
    std::string assetsHash_;
    HeadlessRun run_;
    engine::ReplayPlayer player_;
};

}  // namespace tessel_app
