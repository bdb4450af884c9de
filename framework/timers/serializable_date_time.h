// SerializableDateTime: a local date and time stored as its seven components, so that a saved
// document holds readable numbers rather than ticks. There is no time zone.
#pragma once

#include <cstdint>

#include "engine/assets/fields.h"
#include "engine/core/clock.h"

namespace corvant::plinth::timers {

class SerializableDateTime {
  public:
    SerializableDateTime() = default;
    explicit SerializableDateTime(engine::DateTime value) { SetValue(value); }
    SerializableDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                         int32_t second, int32_t millisecond);

    // The date and time of the components; components that make no date (a hand-edited or
    // damaged document) are an OutOfRangeError naming them.
    engine::DateTime Value() const;
    // The same, false instead of an error.
    bool TryValue(engine::DateTime& out) const;
    void SetValue(engine::DateTime value);

    // The current local date and time.
    static SerializableDateTime Now();

    int32_t year() const { return year_; }
    int32_t month() const { return month_; }
    int32_t day() const { return day_; }
    int32_t hour() const { return hour_; }
    int32_t minute() const { return minute_; }
    int32_t second() const { return second_; }
    int32_t millisecond() const { return millisecond_; }

    void Describe(engine::Fields& f);
    bool operator==(const SerializableDateTime&) const = default;

  private:
    int32_t year_ = 0;
    int32_t month_ = 0;
    int32_t day_ = 0;
    int32_t hour_ = 0;
    int32_t minute_ = 0;
    int32_t second_ = 0;
    int32_t millisecond_ = 0;
};

}  // namespace corvant::plinth::timers
