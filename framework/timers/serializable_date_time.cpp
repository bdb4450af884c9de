/*
 * Converts between seven stored numbers and engine::DateTime. Construction from numbers and
 * loading through Describe accept any values; whether they form a real date is decided only when
 * Value or TryValue builds the DateTime.
 */
#include "framework/timers/serializable_date_time.h"

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "framework/timers/local_clock.h"

namespace corvant::plinth::timers {

SerializableDateTime::SerializableDateTime(int32_t year, int32_t month, int32_t day, int32_t hour,
                                           int32_t minute, int32_t second, int32_t millisecond)
    : year_(year),
      month_(month),
      day_(day),
      hour_(hour),
      minute_(minute),
      second_(second),
      millisecond_(millisecond) {}

engine::DateTime SerializableDateTime::Value() const {
    try {
        return engine::DateTime(year_, month_, day_, hour_, minute_, second_, millisecond_);
    } catch (const engine::OutOfRangeError&) {
        // Rethrown with all seven components, so the faulty one can be found: 30 February 2023 at
        // midnight reads "2023-2-30 0:0:0.0 is not a valid date and time".
        throw engine::OutOfRangeError(
            engine::Format("{0}-{1}-{2} {3}:{4}:{5}.{6} is not a valid date and time", year_,
                           month_, day_, hour_, minute_, second_, millisecond_));
    }
}

bool SerializableDateTime::TryValue(engine::DateTime& out) const {
    try {
        // If the constructor throws, the assignment never happens and `out` keeps its earlier
        // value.
        out = engine::DateTime(year_, month_, day_, hour_, minute_, second_, millisecond_);
        return true;
    } catch (const engine::OutOfRangeError&) {
        return false;
    }
}

// Anything finer than a millisecond is dropped, so Value can return a slightly earlier time than
// the one set.
void SerializableDateTime::SetValue(engine::DateTime value) {
    year_ = value.Year();
    month_ = value.Month();
    day_ = value.Day();
    hour_ = value.Hour();
    minute_ = value.Minute();
    second_ = value.Second();
    millisecond_ = value.Millisecond();
}

SerializableDateTime SerializableDateTime::Now() {
    return SerializableDateTime(LocalNow());
}

// These names are the keys in saved documents; renaming one cuts it off from data already stored.
void SerializableDateTime::Describe(engine::Fields& f) {
    f("year", year_);
    f("month", month_);
    f("day", day_);
    f("hour", hour_);
    f("minute", minute_);
    f("second", second_);
    f("millisecond", millisecond_);
}

}  // namespace corvant::plinth::timers
