/*
 * Reads the clock on each call, so Remaining and IsFinished advance unprompted.
 */
#include "framework/timers/cooldown_timer.h"

#include "framework/timers/local_clock.h"

namespace corvant::plinth::timers {

// Negative while start_ is in the future; Remaining then exceeds duration_.
engine::TimeSpan CooldownTimer::Elapsed() const {
    return LocalNow() - start_;
}

}  // namespace corvant::plinth::timers
