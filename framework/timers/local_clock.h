// The current local date and time as the running platform tells it (a fake clock in tests and
// in `tessel sim --clock`), or the machine's clock when no platform is attached.
#pragma once

#include "engine/core/clock.h"

namespace corvant::plinth::timers {

engine::DateTime LocalNow();
// Today's local date at 00:00:00.000.
inline engine::DateTime LocalToday() {
    return LocalNow().Date();
}

}  // namespace corvant::plinth::timers
