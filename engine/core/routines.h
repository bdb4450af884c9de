// Timed routines: callbacks scheduled on game time and bound to a host component. A routine ends,
// without running its remaining steps, when its host's object is switched off or destroyed, or
// when it is stopped through its handle. Routines are stepped once per frame, after Update, in
// the order they were started; slots are reused, so steady play allocates nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class Engine;

struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routines {
  public:
    explicit Routines(Engine& engine);

    // After `seconds` of scaled game time, call `done` once.
    RoutineHandle WaitThenDo(Component& host, float seconds, Function<void()> done);
    // Call `done` once `check` returns true; `check` is evaluated once per frame, starting in the
    // routine step of the frame of the call (or the next frame when `skipFirstFrame`).
    RoutineHandle WaitUntilThenDo(Component& host, Function<bool()> check, Function<void()> done,
                                  bool skipFirstFrame = false);
    // After `delay` seconds call `action`, then again every `frequency` seconds, until stopped.
    RoutineHandle WaitThenDoRepeated(Component& host, float delay, float frequency,
                                     Function<void()> action);
    // Feeds `action` a value moving linearly from `start` to `end` over `duration` seconds: `start`
    // at once (in the frame of the call), exactly `end` last, then `done`.
    RoutineHandle LerpOverTime(Component& host, Function<void(float)> action, float duration,
                               float start, float end, Function<void()> done = nullptr);
    // Calls `done` in the next frame.
    RoutineHandle NextFrame(Component& host, Function<void()> done);
    // Calls `step(index)` at once with 0, then with 1, 2, ... every `interval` seconds, forever
    // (the flip-books are built on it).
    RoutineHandle EveryInterval(Component& host, float interval, Function<void(uint32_t)> step);

    void Stop(RoutineHandle h);
    bool IsRunning(RoutineHandle h) const;
    std::size_t ActiveCount() const { return active_.size(); }

    // Called by the engine once per frame.
    void Step();

  private:
    enum class Kind : uint8_t { Delay, WaitUntil, Repeat, Lerp, NextFrame, Interval };
    struct Slot {
        uint32_t generation = 1;
        bool live = false;
        Kind kind = Kind::Delay;
        bool skipFrame = false;
        Ref<Component> host;
        uint32_t epoch = 0;
        double startTime = 0;
        double due = 0;
        float period = 0;
        float from = 0, to = 0;
        uint32_t counter = 0;
        uint64_t startFrame = 0;
        Function<void()> done;
        Function<bool()> check;
        Function<void(float)> value;
        Function<void(uint32_t)> indexed;
    };
    RoutineHandle Start(Component& host, Kind kind);
    bool HostGone(const Slot& s) const;
    // Returns false when the routine has finished.
    bool Advance(uint32_t index);
    void Release(uint32_t index);
    static void ClearCallbacks(Slot& s);

    Engine& engine_;
    std::deque<Slot> slots_;  // a deque keeps slots in place while callbacks start routines
    std::vector<uint32_t> free_;
    std::vector<RoutineHandle> active_;
    std::vector<RoutineHandle> stepping_;
    uint32_t executing_ = 0;
    bool executingReleased_ = false;
};

}  // namespace engine
