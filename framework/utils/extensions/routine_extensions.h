// RoutineExtensions: the framework's timed routines, each started on a host component and
// bound to it. They run on the engine's routines: stepped once per frame on scaled game time,
// ended without running their remaining steps when the host's object is switched off or
// destroyed, or when stopped through the returned handle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/function.h"
#include "engine/core/routines.h"

namespace corvant::plinth::utils::extensions {

class RoutineExtensions {
  public:
    using Callback = engine::Function<void()>;

    // After `time` seconds of game time, call `callback` once.
    static engine::RoutineHandle WaitThenDo(engine::Component& me, float time, Callback callback);
    // Call `callback` once `check()` is true; `check` is evaluated once per frame, from the
    // frame of the call (or from the next frame when `skipFirstFrame`).
    static engine::RoutineHandle WaitUntilThenDo(engine::Component& me,
                                                 engine::Function<bool()> check, Callback callback,
                                                 bool skipFirstFrame = false);
    // After `delay` seconds call `callback`, then again every `frequency` seconds until stopped.
    static engine::RoutineHandle WaitThenDoRepeated(engine::Component& me, float delay,
                                                    float frequency, Callback callback);
    static engine::RoutineHandle WaitThenDoRepeated(engine::Component& me, float time,
                                                    Callback callback) {
        return WaitThenDoRepeated(me, time, time, std::move(callback));
    }
    // Feeds `action` a value moving linearly from `start` to `end` over `duration` seconds:
    // `start` in the frame of the call, exactly `end` last, then `callback` (which may be empty).
    static engine::RoutineHandle LerpOverTime(engine::Component& me,
                                              engine::Function<void(float)> action, float duration,
                                              float start, float end, Callback callback = nullptr);
    // Stops a routine started on `me` (nothing when it has ended already).
    static void Stop(engine::Component& me, engine::RoutineHandle handle);
};

}  // namespace corvant::plinth::utils::extensions
