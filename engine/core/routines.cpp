/*
 * Runs callbacks on game time out of a pool of reusable slots. Each starter fills a slot through
 * Start, which returns the slot's index paired with its generation. Step then goes through a copy
 * of the active list, skips stale handles, ends routines whose host is gone and lets Advance run
 * whatever is due. Release moves the generation on, so old handles stop matching, and hands the
 * slot back, except that a slot stopped during its own callback is handed back by Step.
 */
#include "engine/core/routines.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// Slots made up front: a deque makes its slots a few at a time, so a match that first runs more
// routines at once than ever before would allocate in the middle of play.
constexpr uint32_t kInitialSlots = 64;
}  // namespace

Routines::Routines(Engine& engine) : engine_(engine) {
    // Slot 0 never enters free_, so index 0 can mean an empty handle and, in executing_, that no
    // callback is running.
    slots_.resize(kInitialSlots + 1);  // index 0 is "none"
    // Handed out lowest first, as slots made one at a time would be.
    free_.reserve(kInitialSlots);
    for (uint32_t index = kInitialSlots; index > 0; --index) free_.push_back(index);
    active_.reserve(kInitialSlots);
    stepping_.reserve(kInitialSlots);
}

RoutineHandle Routines::Start(Component& host, Kind kind) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.live = true;
    s.kind = kind;
    s.skipFrame = false;
    s.host = &host;
    // HostGone compares this with the host's current epoch, so a host that has moved to another
    // activation by the next step ends the routine even if it is active again.
    s.epoch = host.activationEpoch();
    s.startTime = engine_.time().time;
    s.startFrame = engine_.time().frameCount;
    s.counter = 0;
    active_.push_back({index, s.generation});
    return {index, s.generation};
}

RoutineHandle Routines::WaitThenDo(Component& host, float seconds, Function<void()> done) {
    RoutineHandle h = Start(host, Kind::Delay);
    Slot& s = slots_[h.index];
    s.due = s.startTime + seconds;
    s.done = std::move(done);
    return h;
}

RoutineHandle Routines::WaitUntilThenDo(Component& host, Function<bool()> check,
                                        Function<void()> done, bool skipFirstFrame) {
    RoutineHandle h = Start(host, Kind::WaitUntil);
    Slot& s = slots_[h.index];
    s.check = std::move(check);
    s.done = std::move(done);
    s.skipFrame = skipFirstFrame;
    return h;
}

RoutineHandle Routines::WaitThenDoRepeated(Component& host, float delay, float frequency,
                                           Function<void()> action) {
    RoutineHandle h = Start(host, Kind::Repeat);
    Slot& s = slots_[h.index];
    s.due = s.startTime + delay;
    s.period = frequency;
    s.done = std::move(action);
    return h;
}

RoutineHandle Routines::LerpOverTime(Component& host, Function<void(float)> action, float duration,
                                     float start, float end, Function<void()> done) {
    RoutineHandle h = Start(host, Kind::Lerp);
    Slot& s = slots_[h.index];
    s.period = duration;
    s.from = start;
    s.to = end;
    s.value = std::move(action);
    s.done = std::move(done);
    // The first step runs in the frame of the call.
    if (!Advance(h.index)) {
        Stop(h);
        return {};
    }
    s.counter = 1;
    return h;
}

RoutineHandle Routines::NextFrame(Component& host, Function<void()> done) {
    RoutineHandle h = Start(host, Kind::NextFrame);
    slots_[h.index].done = std::move(done);
    return h;
}

RoutineHandle Routines::EveryInterval(Component& host, float interval,
                                      Function<void(uint32_t)> step) {
    RoutineHandle h = Start(host, Kind::Interval);
    Slot& s = slots_[h.index];
    s.period = interval;
    s.indexed = std::move(step);
    s.indexed(0);
    s.counter = 1;
    s.due = s.startTime + interval;
    return h;
}

void Routines::Stop(RoutineHandle h) {
    if (!IsRunning(h)) return;
    Release(h.index);
}

// The generation check keeps a handle from an earlier life of a slot from matching, or stopping,
// the routine that uses the slot now.
bool Routines::IsRunning(RoutineHandle h) const {
    return h.index != 0 && h.index < slots_.size() && slots_[h.index].live &&
           slots_[h.index].generation == h.generation;
}

bool Routines::HostGone(const Slot& s) const {
    Component* host = s.host.Get();
    return !host || host->activationEpoch() != s.epoch || !host->sceneObject().ActiveInHierarchy();
}

void Routines::Release(uint32_t index) {
    Slot& s = slots_[index];
    if (!s.live) return;
    s.live = false;
    // Outdates the handles of this life. When the counter wraps it skips 0, the generation of a
    // default handle.
    if (++s.generation == 0) s.generation = 1;
    s.host = nullptr;
    // A routine stopped from inside its own callback keeps its slot and callable until it returns.
    if (index == executing_) {
        // Freeing the callable here would destroy the function that is still running, so Step does
        // it once the callback has returned.
        executingReleased_ = true;
        return;
    }
    ClearCallbacks(s);
    free_.push_back(index);
}

void Routines::ClearCallbacks(Slot& s) {
    s.done.Reset();
    s.check.Reset();
    s.value.Reset();
    s.indexed.Reset();
}

bool Routines::Advance(uint32_t index) {
    Slot& s = slots_[index];
    const uint32_t gen = s.generation;
    auto stillMine = [&] { return s.live && s.generation == gen; };
    const double now = engine_.time().time;
    switch (s.kind) {
        case Kind::Delay:
            // The margin absorbs rounding in the clock: with due at 2.0, a time of 1.99999995
            // already counts as reached.
            if (now + 1e-7 < s.due) return true;
            s.done();
            return false;
        case Kind::WaitUntil:
            if (s.skipFrame && engine_.time().frameCount <= s.startFrame) return true;
            if (!s.check()) return true;
            s.done();
            return false;
        case Kind::Repeat:
            // Catches up after a long frame. With due 1.0, period 0.25 and now 1.6 the action runs
            // three times, for 1.0, 1.25 and 1.5, and due ends at 1.75.
            while (now + 1e-7 >= s.due) {
                s.done();
                if (!stillMine()) return false;  // stopped from inside its own action
                // Adding to due rather than to now keeps late frames from shifting the rhythm. A
                // period of zero or less advances by a millisecond, since otherwise the loop would
                // never end.
                s.due += s.period > 0 ? s.period : 1e-3;
            }
            return true;
        case Kind::Lerp: {
            double elapsed = now - s.startTime;
            if (elapsed < s.period) {
                // From 10 to 20 over 2 seconds, an elapsed 0.5 gives t = 0.25 and the value 12.5.
                float t = s.period > 0 ? static_cast<float>(elapsed / s.period) : 1.f;
                s.value(s.from + (s.to - s.from) * (t < 1.f ? t : 1.f));
                return true;
            }
            s.value(s.to);
            // The value callback may have stopped the routine, in which case `done` must not run;
            // `done` may also be empty.
            if (stillMine() && s.done) s.done();
            return false;
        }
        case Kind::NextFrame:
            if (engine_.time().frameCount <= s.startFrame) return true;
            s.done();
            return false;
        case Kind::Interval:
            while (now + 1e-7 >= s.due) {
                s.indexed(s.counter++);
                if (!stillMine()) return false;
                s.due += s.period > 0 ? s.period : 1e-3;
            }
            return true;
    }
    return false;
}

void Routines::Step() {
    // Routines started during this step wait for the next frame.
    stepping_.assign(active_.begin(), active_.end());
    for (RoutineHandle h : stepping_) {
        // A callback earlier in this pass may have stopped this routine, and its slot may already
        // serve another one.
        if (!IsRunning(h)) continue;
        const uint32_t index = h.index, gen = h.generation;
        Slot& s = slots_[index];
        bool keep;
        // Tested before any callback runs, so a routine whose host is gone ends without a last
        // call.
        if (HostGone(s)) {
            keep = false;
        } else {
            Component* host = s.host.Get();
            keep = false;  // a callback that throws ends its routine
            executing_ = index;
            engine_.Guard("routine", host, [&] { keep = Advance(index); });
            executing_ = 0;
            // A routine that finished by itself is released normally, now that executing_ is
            // cleared. One stopped from inside is no longer live, and its slot was held out of
            // free_, so no other routine can have taken it; it is cleaned up below.
            if (!keep && !executingReleased_ && slots_[index].live) Release(index);
            if (executingReleased_) {
                executingReleased_ = false;
                ClearCallbacks(slots_[index]);
                free_.push_back(index);
            }
            continue;
        }
        // The callback may have stopped the routine (and the slot may hold a new one).
        if (!keep && slots_[index].live && slots_[index].generation == gen) Release(index);
    }
    // Drop finished routines while keeping start order.
    std::size_t w = 0;
    // Routines started during the pass were appended to active_ and survive this too. Handles
    // stopped between steps stay in the list until here, so ActiveCount can include them.
    for (RoutineHandle h : active_)
        if (IsRunning(h)) active_[w++] = h;
    active_.resize(w);
}

}  // namespace engine
