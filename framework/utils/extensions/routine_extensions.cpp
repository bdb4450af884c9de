/*
 * Forwards each call to the routines of the engine that owns the host component's scene object, so
 * no state is kept here. The host is passed along as well, which binds the routine to it.
 * Callables are taken by value and moved on, so the caller's own objects need not outlive the
 * call, though whatever they capture by reference must.
 */
#include "framework/utils/extensions/routine_extensions.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::utils::extensions {

namespace {
// The component must already sit on a scene object, as the engine is reached through it.
engine::Routines& RoutinesOf(engine::Component& me) {
    return me.sceneObject().engine().routines();
}
}  // namespace

engine::RoutineHandle RoutineExtensions::WaitThenDo(engine::Component& me, float time,
                                                    Callback callback) {
    return RoutinesOf(me).WaitThenDo(me, time, std::move(callback));
}

engine::RoutineHandle RoutineExtensions::WaitUntilThenDo(engine::Component& me,
                                                         engine::Function<bool()> check,
                                                         Callback callback, bool skipFirstFrame) {
    return RoutinesOf(me).WaitUntilThenDo(me, std::move(check), std::move(callback),
                                          skipFirstFrame);
}

engine::RoutineHandle RoutineExtensions::WaitThenDoRepeated(engine::Component& me, float delay,
                                                            float frequency, Callback callback) {
    return RoutinesOf(me).WaitThenDoRepeated(me, delay, frequency, std::move(callback));
}

engine::RoutineHandle RoutineExtensions::LerpOverTime(engine::Component& me,
                                                      engine::Function<void(float)> action,
                                                      float duration, float start, float end,
                                                      Callback callback) {
    return RoutinesOf(me).LerpOverTime(me, std::move(action), duration, start, end,
                                       std::move(callback));
}

void RoutineExtensions::Stop(engine::Component& me, engine::RoutineHandle handle) {
    // The component only serves to find the engine; the handle alone selects which routine ends.
    RoutinesOf(me).Stop(handle);
}

}  // namespace corvant::plinth::utils::extensions
