// CooldownTimer: how long ago a cooldown started on the local clock and how much of it is left.
#pragma once

#include "engine/core/clock.h"

namespace corvant::plinth::timers {

class CooldownTimer {
  public:
    CooldownTimer(engine::DateTime start, engine::TimeSpan duration)
        : start_(start), duration_(duration) {}

    engine::DateTime start() const { return start_; }
    engine::TimeSpan duration() const { return duration_; }
    engine::TimeSpan Elapsed() const;
    engine::TimeSpan Remaining() const { return duration_ - Elapsed(); }
    bool IsFinished() const { return Remaining().TotalSeconds() <= 0; }

  private:
    engine::DateTime start_;
    engine::TimeSpan duration_;
};

}  // namespace corvant::plinth::timers
