// CooldownDefinition: a designer's cooldown length, turned into running timers.
#pragma once

#include "framework/timers/cooldown_timer.h"
#include "framework/timers/serializable_time_span.h"

namespace corvant::plinth::timers {

class CooldownDefinition {
  public:
    SerializableTimeSpan cooldownTime;

    CooldownTimer GetTimer(engine::DateTime start) const {
        return CooldownTimer(start, cooldownTime.Value());
    }
    void Describe(engine::Fields& f) { f("cooldownTime", cooldownTime); }
};

}  // namespace corvant::plinth::timers
