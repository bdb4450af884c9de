/*
 * Builds a Replay while the engine runs: Start takes the header and the baselines, BeginFrame
 * appends what changed since the frame before, and pauses arrive between frames. Snapshot and
 * Write both close the recording with a checkpoint of the current state, Snapshot in a copy and
 * Write while streaming. Stop drops the engine pointer, after which the hooks do nothing and the
 * recording stays readable.
 */
#include "engine/replay/replay_recorder.h"

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/state_hash.h"
#include "engine/platform.h"
#include "engine/render/render_system.h"

namespace engine {

void ReplayRecorder::Start(Engine& engine, Replay header, Probe probe) {
    if (engine.time().frameCount != 0)
        throw InvalidOperationError("a replay records from the engine's first frame");
    engine_ = &engine;
    replay_ = std::move(header);
    // The header may carry frames, events or checkpoints of an earlier run; they must not mix with
    // this one.
    replay_.frames = 0;
    replay_.events.clear();
    replay_.dts.clear();
    replay_.checkpoints.clear();
    replay_.events.reserve(kReservedEvents);
    if (replay_.fixedDt <= 0) replay_.dts.reserve(kReservedFrames);
    replay_.checkpoints.reserve(kReservedFrames / Replay::kCheckpointEvery + 2);
    probe_ = std::move(probe);
    // Baselines from the header, so the first frame adds a clock or screen event only if the value
    // has already moved away from what the header says.
    lastClockSecond_ = replay_.clockTicks / TimeSpan::kTicksPerSecond;
    lastScreen_ = replay_.screen;
}

// Needs a recording in progress, as it reads through the engine pointer; callers test that first.
ReplayCheckpoint ReplayRecorder::Checkpoint() const {
    ReplayCheckpoint c;
    c.frame = static_cast<int64_t>(engine_->time().frameCount);
    c.hash = StateHash::Of(*engine_);
    if (probe_) probe_(c.probe);
    return c;
}

void ReplayRecorder::BeginFrame() {
    if (!engine_) return;
    const auto frame = static_cast<int64_t>(engine_->time().frameCount);
    // The state the previous frame left (the systems before this one feed input, nothing else).
    if (frame > 1 && (frame - 1) % Replay::kCheckpointEvery == 0) {
        ReplayCheckpoint c = Checkpoint();
        // The frame count has already advanced: at frame 61 this state is what frame 60 left, so
        // it is filed under 60, where the player will look for it.
        c.frame = frame - 1;
        replay_.checkpoints.push_back(c);
    }
    replay_.frames = frame;
    const float dt = engine_->time().unscaledDeltaTime;
    if (replay_.fixedDt > 0 && dt != replay_.fixedDt) {
        // A step that was not the fixed one: from here on every frame's step is kept.
        replay_.dts.assign(static_cast<std::size_t>(frame - 1), replay_.fixedDt);
        // Zero marks the step as variable. If frame 5 is the first odd one, four fixed steps were
        // just filled in and the push below adds the fifth, keeping the step of frame n at index n
        // - 1. Clearing this before the fill would store zeros.
        replay_.fixedDt = 0;
    }
    if (replay_.fixedDt <= 0) replay_.dts.push_back(dt);

    if (Platform* platform = engine_->platform()) {
        const int64_t ticks = platform->clock().Now().Ticks();
        // Compares whole seconds, but the event keeps the full tick value.
        if (ticks / TimeSpan::kTicksPerSecond != lastClockSecond_) {
            lastClockSecond_ = ticks / TimeSpan::kTicksPerSecond;
            ReplayEvent e;
            e.frame = frame;
            e.type = ReplayEvent::Type::Clock;
            e.value = ticks;
            replay_.events.push_back(e);
        }
    }
    const Vec2Int screen = engine_->GetSystem<RenderSystem>().screenSize();
    if (screen.x != lastScreen_.x || screen.y != lastScreen_.y) {
        lastScreen_ = screen;
        ReplayEvent e;
        e.frame = frame;
        e.type = ReplayEvent::Type::Screen;
        e.value = screen.x;
        e.value2 = screen.y;
        replay_.events.push_back(e);
    }
    // These events keep the default type, Input. They come after the clock and screen events of
    // the same frame, and playback applies them in that order.
    for (const InputEvent& in : engine_->GetSystem<InputSystem>().received()) {
        ReplayEvent e;
        e.frame = frame;
        e.input = in;
        replay_.events.push_back(e);
    }
}

void ReplayRecorder::OnApplicationPause(bool paused) {
    if (!engine_) return;
    ReplayEvent e;
    e.frame = static_cast<int64_t>(engine_->time().frameCount) + 1;  // before the next frame
    e.type = ReplayEvent::Type::Pause;
    e.value = paused ? 1 : 0;
    replay_.events.push_back(e);
}

Replay ReplayRecorder::Snapshot() const {
    // Without an engine no closing checkpoint can be taken, so the recording is returned as it
    // stands.
    if (!engine_) return replay_;
    Replay r = replay_;
    r.frames = static_cast<int64_t>(engine_->time().frameCount);
    // Pauses that would apply before a frame that was not run yet belong to a later snapshot.
    while (!r.events.empty() && r.events.back().frame > r.frames) r.events.pop_back();
    // Goes into the copy alone: a snapshot after frame 90 ends with checkpoints 60 and 90, while
    // the recording still ends with 60.
    if (r.checkpoints.empty() || r.checkpoints.back().frame != r.frames)
        r.checkpoints.push_back(Checkpoint());
    r.events.shrink_to_fit();
    r.dts.shrink_to_fit();
    return r;
}

void ReplayRecorder::Write(std::ostream& out, std::vector<std::pair<std::string, double>> summary) {
    replay_.summary = std::move(summary);
    if (!engine_) return replay_.Write(out);
    replay_.frames = static_cast<int64_t>(engine_->time().frameCount);
    const bool closed = !replay_.checkpoints.empty() && replay_.checkpoints.back().frame == replay_.frames;
    const ReplayCheckpoint now = closed ? ReplayCheckpoint{} : Checkpoint();
    // The closing checkpoint is passed alongside rather than appended, so recording can continue
    // afterwards; pauses waiting for the next frame are left out by Replay::Write and stay in the
    // list.
    replay_.Write(out, closed ? nullptr : &now);
}

}  // namespace engine
