/*
 * Plays scripted events by feeding touches, keys and mouse input to the input system, frame by
 * frame. Each BeginFrame delivers the feeds that earlier events scheduled for this frame, then
 * moves the strokes in progress, then starts the events now due. Starting an event feeds its first
 * input at once and leaves any later part in scheduled_ or strokes_. Play must come first, as it
 * sets the engine pointer, and events must be in frame order because next_ only moves forward.
 */
#include "platform/headless/script_player.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"

namespace platform::headless {

// The engine and clock are kept as plain pointers, so both must outlive the playing.
// nextSyntheticFinger_ is not reset: a second script gets finger numbers the first never used.
void ScriptPlayer::Play(engine::Engine& engine, SimScript script, engine::FakeClock* clock) {
    engine_ = &engine;
    clock_ = clock;
    script_ = std::move(script);
    next_ = 0;
    scheduled_.clear();
    strokes_.clear();
    problems_.clear();
    quit_ = false;
    engine.GetSystem<engine::InputSystem>().SetTouchSupported(!script_.keyboard());
}

// Roots are searched in turn, each root's own name before the objects under it.
engine::SceneObject* ScriptPlayer::FindClickTarget(engine::Engine& engine, const std::string& name) {
    for (std::size_t i = 0; i < engine.RootCount(); ++i) {
        engine::SceneObject* root = engine.GetRoot(i);
        if (root->name() == name) return root;
        for (engine::Component* c : root->GetComponentsInChildren<engine::Component>())
            if (c->sceneObject().name() == name) return &c->sceneObject();
    }
    return nullptr;
}

// The copy gets the current frame because Start counts follow-ups from e.frame: a key with hold 3
// performed in frame 200 is released in frame 203.
void ScriptPlayer::Perform(const SimScriptEvent& e) {
    if (!engine_) throw engine::InvalidOperationError("ScriptPlayer::Perform before Play");
    SimScriptEvent now = e;
    now.frame = static_cast<int64_t>(engine_->time().frameCount);
    Start(now);
}

// BeginFrame matches `frame` exactly, so it must be a frame whose scheduled feeds have not been
// delivered yet.
void ScriptPlayer::Schedule(int64_t frame, int kind, int finger, int phase, engine::Vec2 position,
                            int key) {
    scheduled_.push_back({frame, kind, finger, phase, position, key});
}

void ScriptPlayer::Start(const SimScriptEvent& e) {
    engine::InputSystem& input = engine_->GetSystem<engine::InputSystem>();
    const int64_t now = e.frame;
    const engine::Vec2Int screen = engine_->GetSystem<engine::RenderSystem>().screenSize();
    // Only x decides whether a start was given. On a 1080x1920 screen the default is (540, 768).
    const engine::Vec2 from =
        e.from.x >= 0 ? e.from : engine::Vec2{screen.x * 0.5f, screen.y * 0.4f};
    if (e.stroke != engine::Vec2{} || e.duration != 0) {
        const engine::TimeState& time = engine_->time();
        const int finger = nextSyntheticFinger_++;
        input.FeedTouch(finger, engine::TouchPhase::Began, from);
        // The start is set back by `lead` of a frame. With 0.016 s frames and lead 0.5 it lies
        // 0.008 s ago, so at the next frame 0.024 s have passed and a 0.06 s stroke is 40% done.
        strokes_.push_back({finger, from, e.stroke,
                            time.unscaledTime - e.lead * time.unscaledDeltaTime, e.duration});
    } else if (!e.swipe.empty()) {
        engine::Vec2 dir = e.swipe == "left"    ? engine::Vec2::Left()
                   : e.swipe == "right" ? engine::Vec2::Right()
                   : e.swipe == "up"    ? engine::Vec2::Up()
                                        : engine::Vec2::Down();
        const int finger = nextSyntheticFinger_++;
        input.FeedTouch(finger, engine::TouchPhase::Began, from);
        // A swipe in frame 10 moves in frames 11 to 16, from 80 to 480 pixels out, and lifts in
        // frame 17 at the last position.
        for (int i = 1; i <= kSwipeSteps; ++i)
            Schedule(now + i, 0, finger, static_cast<int>(engine::TouchPhase::Moved),
                     from + dir * (kSwipeStepPixels * i));
        Schedule(now + kSwipeSteps + 1, 0, finger, static_cast<int>(engine::TouchPhase::Ended),
                 from + dir * (kSwipeStepPixels * kSwipeSteps));
    } else if (!e.key.empty()) {
        engine::KeyCode key = engine::KeyCodeFromName(e.key);
        input.FeedKey(key, true);
        // Pressed in frame 40 with hold 3, the key is down for frames 40, 41 and 42, and its
        // release is fed in frame 43.
        Schedule(now + e.hold, 1, 0, 0, {}, static_cast<int>(key));
    } else if (!e.touch.empty()) {
        engine::TouchPhase phase = e.touch == "began"   ? engine::TouchPhase::Began
                           : e.touch == "moved" ? engine::TouchPhase::Moved
                           : e.touch == "ended" ? engine::TouchPhase::Ended
                                                : engine::TouchPhase::Canceled;
        input.FeedTouch(e.finger, phase, e.position);
    } else if (!e.mouse.empty()) {
        input.FeedMousePosition(e.position);
        if (e.mouse != "move") input.FeedMouseButton(e.button, e.mouse == "down");
    } else if (!e.click.empty()) {
        engine::SceneObject* target = FindClickTarget(*engine_, e.click);
        engine::Vec2 centre;
        // A missing object and one without a screen centre are reported alike, and the script
        // plays on.
        if (!target || !engine::EventSystem::ScreenCenter(*target, centre)) {
            std::string problem = "frame " + std::to_string(e.frame) + ": no UI object named \"" +
                                  e.click + "\" to click";
            engine::Log::Warning(problem);
            problems_.push_back(problem);
            return;
        }
        int finger = nextSyntheticFinger_++;
        input.FeedTouch(finger, engine::TouchPhase::Began, centre);
        Schedule(now + 1, 0, finger, static_cast<int>(engine::TouchPhase::Ended), centre);
    } else if (!e.clock.empty()) {
        engine::DateTime t;
        engine::DateTime::ParseIso(e.clock, t);
        if (clock_) clock_->Set(t);
    } else if (e.clockAdvance != 0) {
        if (clock_) clock_->Advance(engine::TimeSpan::FromSeconds(e.clockAdvance));
    } else if (e.quit) {
        quit_ = true;
    }
}

void ScriptPlayer::BeginFrame() {
    if (!engine_) return;
    const int64_t frame = static_cast<int64_t>(engine_->time().frameCount);
    engine::InputSystem& input = engine_->GetSystem<engine::InputSystem>();
    // Continue strokes and releases started earlier, in the order they were scheduled.
    for (std::size_t i = 0; i < scheduled_.size();) {
        const Scheduled& s = scheduled_[i];
        // Entries for later frames stay where they are.
        if (s.frame != frame) {
            ++i;
            continue;
        }
        if (s.kind == 0)
            input.FeedTouch(s.finger, static_cast<engine::TouchPhase>(s.phase), s.position);
        else
            input.FeedKey(static_cast<engine::KeyCode>(s.key), false);
        // Erasing moves the next entry into slot i, so i stays; `s` must not be used after this.
        scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Runs before new events start, so a stroke begun in this frame gets its first move in the
    // next one, and even a tap is down for a frame.
    MoveStrokes();
    while (next_ < script_.events.size() && script_.events[next_].frame <= frame)
        Start(script_.events[next_++]);
}

void ScriptPlayer::MoveStrokes() {
    engine::InputSystem& input = engine_->GetSystem<engine::InputSystem>();
    const double now = engine_->time().unscaledTime;
    for (std::size_t i = 0; i < strokes_.size();) {
        const Stroke& s = strokes_[i];
        // A duration of 0 counts as done, which avoids dividing by zero.
        const double done = s.duration > 0 ? (now - s.start) / s.duration : 1;
        // The cap stops a late frame from overshooting: 0.075 s into a 0.06 s stroke gives 1.25,
        // but the finger ends exactly at from + delta.
        const engine::Vec2 at = s.from + s.delta * static_cast<float>(std::min(done, 1.0));
        input.FeedTouch(s.finger, engine::TouchPhase::Moved, at);
        if (done < 1) {
            ++i;
            continue;
        }
        input.FeedTouch(s.finger, engine::TouchPhase::Ended, at);
        strokes_.erase(strokes_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace platform::headless
