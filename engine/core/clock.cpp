/*
 * Converts between calendar fields and a single count of 100-nanosecond ticks since the start of
 * year 1. The constructor checks the fields before building the count, and the getters work the
 * date back out of it. ParseIso and SystemClock go through that same constructor, so its checks
 * cover them as well.
 */
#include "engine/core/clock.h"

#include <cstdio>
#include <ctime>

#include "engine/core/errors.h"

namespace engine {
namespace {
// Days since 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2000-03-01 era is 5 and doe is 0, giving 730485 - 719468 = 11017 days after 1970-01-01.
    const int64_t daysFrom1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysFrom1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    // Moves the origin to 0000-03-01, the start of a 400-year era: day 0 becomes 306, which the
    // steps below turn back into 0001-01-01.
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days, so the last day of a leap year is not counted into the
    // next one.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}
}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    // The month is tested before DaysInMonth runs, since its table lookup needs a month from 1 to
    // 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw OutOfRangeError("not a valid date and time");
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    ticks_ = days * TimeSpan::kTicksPerDay +
             (int64_t{hour} * 3600 + minute * 60 + second) * TimeSpan::kTicksPerSecond +
             int64_t{millisecond} * 10'000;
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, m, d);
    return d;
}

std::string DateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                  Minute(), Second());
    return buf;
}

bool DateTime::ParseIso(const std::string& text, DateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The final %c catches trailing text: it raises n to 7, which is refused. A date alone gives 3
    // and must be 10 characters long, so "2024-05-01" passes and "2024-05-01x" does not.
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    if (n != 6 && !(n == 3 && text.size() == 10)) return false;
    try {
        out = DateTime(y, mo, d, h, mi, s);
    } catch (const OutOfRangeError&) {
        return false;
    }
    return true;
}

DateTime SystemClock::Now() const {
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    // The C library counts years from 1900 and months from 0. A leap second can read 60, which the
    // constructor would reject, so it is held at 59.
    DateTime t(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               local.tm_sec > 59 ? 59 : local.tm_sec);
    return t + TimeSpan(ts.tv_nsec / 100);
}

}  // namespace engine
