/*
 * Chooses the clock behind the timers' current time, asking again on each call whether an engine
 * with a platform is present.
 */
#include "framework/timers/local_clock.h"

#include "engine/core/engine.h"
#include "engine/platform.h"

namespace corvant::plinth::timers {

engine::DateTime LocalNow() {
    if (engine::Engine::HasCurrent()) {
        if (engine::Platform* platform = engine::Engine::Current().platform())
            return platform->clock().Now();
    }
    // Reached without a current engine or when its platform is null.
    static const engine::SystemClock system;
    return system.Now();
}

}  // namespace corvant::plinth::timers
