/*
 * Converts between five stored components and a tick-based TimeSpan, with the millisecond as the
 * finest unit kept.
 */
#include "framework/timers/serializable_time_span.h"

#include "framework/timers/local_clock.h"

namespace corvant::plinth::timers {

engine::TimeSpan SerializableTimeSpan::Value() const {
    constexpr int64_t kMs = engine::TimeSpan::kTicksPerSecond / 1000;
    // Widening days_ first makes the whole chain 64-bit. 1 day, 2 h, 3 min, 4 s and 5 ms give 26
    // h, 1563 min, 93784 s and 93784005 ms.
    const int64_t ms =
        (((int64_t{days_} * 24 + hours_) * 60 + minutes_) * 60 + seconds_) * 1000 + milliseconds_;
    return engine::TimeSpan(ms * kMs);
}

void SerializableTimeSpan::SetValue(engine::TimeSpan value) {
    days_ = static_cast<int32_t>(value.Days());
    hours_ = value.Hours();
    minutes_ = value.Minutes();
    seconds_ = value.Seconds();
    milliseconds_ = value.Milliseconds();
}

SerializableTimeSpan SerializableTimeSpan::TimeSince(engine::DateTime dateTime) {
    // Negative when `dateTime` lies in the future.
    return SerializableTimeSpan(LocalNow() - dateTime);
}

void SerializableTimeSpan::Describe(engine::Fields& f) {
    f("days", days_);
    f("hours", hours_);
    f("minutes", minutes_);
    f("seconds", seconds_);
    f("milliseconds", milliseconds_);
}

}  // namespace corvant::plinth::timers
