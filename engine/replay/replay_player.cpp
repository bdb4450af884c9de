/*
 * Replays a recording through two cursors that only move forward, one over the events and one over
 * the checkpoints. Prepare works on the frame about to run, frameCount + 1, while Check works on
 * the one that just ran, so they must alternate around each engine frame.
 */
#include "engine/replay/replay_player.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/state_hash.h"
#include "engine/render/render_system.h"

namespace engine {

// The replay is held by reference, so it has to outlive the player.
ReplayPlayer::ReplayPlayer(const Replay& replay, ReplayRecorder::Probe probe)
    : replay_(replay), probe_(std::move(probe)) {}

bool ReplayPlayer::finished(const Engine& engine) const {
    return static_cast<int64_t>(engine.time().frameCount) >= replay_.frames;
}

float ReplayPlayer::Prepare(Engine& engine, FakeClock* clock) {
    const auto frame = static_cast<int64_t>(engine.time().frameCount) + 1;
    InputSystem& input = engine.GetSystem<InputSystem>();
    // Relies on events being in frame order: the loop stops at the first one meant for a later
    // frame and resumes there next time.
    for (; nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame <= frame; ++nextEvent_) {
        const ReplayEvent& e = replay_.events[nextEvent_];
        switch (e.type) {
            case ReplayEvent::Type::Input:
                input.Feed(e.input);
                break;
            case ReplayEvent::Type::Clock:
                if (clock) clock->Set(DateTime(e.value));
                break;
            case ReplayEvent::Type::Screen:
                engine.GetSystem<RenderSystem>().SetScreenSize({static_cast<int>(e.value), e.value2});
                break;
            case ReplayEvent::Type::Pause:
                engine.SetApplicationPaused(e.value != 0);
                break;
        }
    }
    // Past the recorded end there may be no entry in the list of steps, so the fixed step is
    // returned, which is 0 for a variable-step recording.
    return frame <= replay_.frames ? replay_.FrameDt(frame) : replay_.fixedDt;
}

std::optional<ReplayMismatch> ReplayPlayer::Check(const Engine& engine) {
    const auto frame = static_cast<int64_t>(engine.time().frameCount);
    while (nextCheckpoint_ < replay_.checkpoints.size() &&
           replay_.checkpoints[nextCheckpoint_].frame < frame)
        ++nextCheckpoint_;  // frames that were skipped over (none in a plain run)
    if (nextCheckpoint_ >= replay_.checkpoints.size() ||
        replay_.checkpoints[nextCheckpoint_].frame != frame)
        return std::nullopt;
    const ReplayCheckpoint& recorded = replay_.checkpoints[nextCheckpoint_++];
    ReplayCheckpoint live;
    live.frame = frame;
    live.hash = StateHash::Of(engine);
    if (live.hash == recorded.hash) return std::nullopt;
    // The probe runs just on a mismatch, because equal hashes need no explanation.
    if (probe_) probe_(live.probe);
    return ReplayMismatch{recorded, live};
}

}  // namespace engine
