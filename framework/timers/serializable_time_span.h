// SerializableTimeSpan: a span of time stored as days, hours, minutes, seconds and milliseconds.
#pragma once

#include <cstdint>

#include "engine/assets/fields.h"
#include "engine/core/clock.h"

namespace corvant::plinth::timers {

// Keeps the components exactly as given and combines them only in Value, so they need not be in
// normal form: 90 minutes and 1 hour 30 minutes give the same span from different fields. Going
// through a TimeSpan with SetValue splits the span afresh and loses anything below a millisecond.
// A default object is a span of zero.
class SerializableTimeSpan {
  public:
    SerializableTimeSpan() = default;
    explicit SerializableTimeSpan(engine::TimeSpan value) { SetValue(value); }
    // No range check: components may exceed their usual limits or be negative, and Value simply
    // adds them up.
    SerializableTimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                         int32_t milliseconds)
        : days_(days),
          hours_(hours),
          minutes_(minutes),
          seconds_(seconds),
          milliseconds_(milliseconds) {}

    engine::TimeSpan Value() const;
    void SetValue(engine::TimeSpan value);

    // The current local date and time minus `dateTime`.
    static SerializableTimeSpan TimeSince(engine::DateTime dateTime);

    int32_t days() const { return days_; }
    int32_t hours() const { return hours_; }
    int32_t minutes() const { return minutes_; }
    int32_t seconds() const { return seconds_; }
    int32_t milliseconds() const { return milliseconds_; }

    void Describe(engine::Fields& f);

  private:
    int32_t days_ = 0;
    int32_t hours_ = 0;
    int32_t minutes_ = 0;
    int32_t seconds_ = 0;
    int32_t milliseconds_ = 0;
};

}  // namespace corvant::plinth::timers
