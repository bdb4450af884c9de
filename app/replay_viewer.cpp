/*
 * Turns key presses into pause, step and speed state that RunFrames reads once per window frame to
 * decide how many recorded frames to run.
 */
#include "app/replay_viewer.h"

#include <cstdio>

#include "app/replay_run.h"
#include "engine/core/engine.h"

namespace tessel_app {

void ReplayViewer::Step() {
    // After a mismatch this stays true, so resuming or stepping cannot move the picture off the
    // differing frame.
    if (run_.finished() || mismatch_) return;
    mismatch_ = run_.Step(true);
    if (mismatch_) {
        std::printf("%s\n", run_.Describe(*mismatch_).c_str());
        paused_ = true;
    }
}

void ReplayViewer::RunFrames() {
    if (paused_) {
        if (stepOnce_) Step();
        // Cleared even if nothing ran, so several presses between two window frames make one step.
        stepOnce_ = false;
    } else {
        for (int i = 0; i < speed_; ++i) Step();
    }
    if (run_.finished() && !announcedEnd_) {
        announcedEnd_ = true;
        std::printf("The replay ended at frame %lld%s\n",
                    static_cast<long long>(run_.engine().time().frameCount),
                    mismatch_ ? "" : ", as recorded at every checkpoint");
    }
    std::fflush(stdout);
}

void ReplayViewer::OnKey(engine::KeyCode key, bool down) {
    if (!down) return;
    switch (key) {
        case engine::KeyCode::Space:
            paused_ = !paused_;
            break;
        case engine::KeyCode::RightArrow:
            // Pausing here lets the arrow work during playback too: it stops the run and advances
            // one frame.
            paused_ = true;
            stepOnce_ = true;
            break;
        case engine::KeyCode::Alpha1:
            speed_ = 1;
            break;
        case engine::KeyCode::Alpha2:
            speed_ = 2;
            break;
        case engine::KeyCode::Alpha4:
            speed_ = 4;
            break;
        default:
            break;
    }
}

}  // namespace tessel_app
