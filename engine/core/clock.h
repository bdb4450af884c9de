// Local calendar time: DateTime (a local date and time with 100 ns ticks since 0001-01-01),
// TimeSpan, and the LocalClock that tells the current local time. Tests use FakeClock.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class TimeSpan {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    static constexpr TimeSpan FromSeconds(double s) {
        return TimeSpan(static_cast<int64_t>(s * kTicksPerSecond));
    }
    static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600); }
    static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400); }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600; }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    // Whole components, as a clock shows them (Hours is 0..23, Days the whole days).
    constexpr int64_t Days() const { return ticks_ / kTicksPerDay; }
    constexpr int Hours() const {
        return static_cast<int>((ticks_ / (kTicksPerSecond * 3600)) % 24);
    }
    constexpr int Minutes() const {
        return static_cast<int>((ticks_ / (kTicksPerSecond * 60)) % 60);
    }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / 10'000) % 1000); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    int64_t ticks_ = 0;
};

class DateTime {
  public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    // Month 1..12, day 1..31, millisecond 0..999; out-of-range values are an OutOfRangeError.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const {
        return static_cast<int>((ticks_ / (TimeSpan::kTicksPerSecond * 3600)) % 24);
    }
    int Minute() const {
        return static_cast<int>((ticks_ / (TimeSpan::kTicksPerSecond * 60)) % 60);
    }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / 10'000) % 1000); }
    // Midnight of the same day.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddSeconds(double s) const { return *this + TimeSpan::FromSeconds(s); }

    constexpr DateTime operator+(TimeSpan s) const { return DateTime(ticks_ + s.Ticks()); }
    constexpr DateTime operator-(TimeSpan s) const { return DateTime(ticks_ - s.Ticks()); }
    constexpr TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "2026-12-23T09:30:00"; Parse accepts that form and a date alone, false on anything else.
    std::string ToIso() const;
    static bool ParseIso(const std::string& text, DateTime& out);

  private:
    int64_t ticks_ = 0;
};

class LocalClock {
  public:
    virtual ~LocalClock() = default;
    virtual DateTime Now() const = 0;
    DateTime Today() const { return Now().Date(); }
};

// The machine's local time.
class SystemClock final : public LocalClock {
  public:
    DateTime Now() const override;
};

// A clock that stands still until told to move.
class FakeClock final : public LocalClock {
  public:
    explicit FakeClock(DateTime now = DateTime(2026, 1, 1, 12, 0, 0)) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void Advance(TimeSpan by) { now_ = now_ + by; }

  private:
    DateTime now_;
};

}  // namespace engine
