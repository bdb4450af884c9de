// Stored dates and spans keep every component; cooldowns run on the platform's local clock.
#include <gtest/gtest.h>

#include "engine/assets/json_io.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "framework/timers/cooldown_definition.h"
#include "framework/timers/serializable_date_time.h"
#include "platform/headless/headless_platform.h"

using corvant::plinth::timers::CooldownDefinition;
using corvant::plinth::timers::SerializableDateTime;
using corvant::plinth::timers::SerializableTimeSpan;
using engine::DateTime;
using engine::TimeSpan;

TEST(SerializableDateTime, RoundTripsToTheMillisecond) {
    const DateTime when(2021, 5, 3, 14, 7, 9, 250);
    SerializableDateTime stored(when);
    std::string text = engine::WriteJson(stored);
    EXPECT_EQ(
        text,
        R"({"year":2021,"month":5,"day":3,"hour":14,"minute":7,"second":9,"millisecond":250})");
    SerializableDateTime back;
    engine::ReadJsonDocument(back, text, "test");
    // Comparing whole dates shows that the milliseconds, 250 here, survive the trip through text.
    EXPECT_EQ(back.Value(), when);
    EXPECT_EQ(SerializableDateTime(2021, 5, 3, 14, 7, 9, 250).Value(), when);
    DateTime out;
    // A default-made value is no valid date. TryValue says so by returning false, while Value
    // throws.
    EXPECT_FALSE(SerializableDateTime().TryValue(out));
    EXPECT_THROW(SerializableDateTime().Value(), engine::OutOfRangeError);
}

TEST(SerializableTimeSpan, KeepsItsComponents) {
    const TimeSpan span =
        TimeSpan::FromDays(2) + TimeSpan::FromHours(3) + TimeSpan::FromSeconds(4 * 60 + 5.5);
    SerializableTimeSpan s(span);
    EXPECT_EQ(s.days(), 2);
    EXPECT_EQ(s.hours(), 3);
    EXPECT_EQ(s.minutes(), 4);
    EXPECT_EQ(s.seconds(), 5);
    EXPECT_EQ(s.milliseconds(), 500);
    EXPECT_EQ(s.Value(), span);
    // The arguments run from days down to milliseconds, so 42 is in the seconds place.
    EXPECT_EQ(SerializableTimeSpan(0, 0, 0, 42, 0).Value(), TimeSpan::FromSeconds(42));
}

TEST(CooldownTimer, FollowsTheLocalClock) {
    engine::Engine engine;
    auto clock = std::make_unique<engine::FakeClock>(DateTime(2026, 1, 1, 10, 0, 0));
    // The platform takes ownership of the clock in the next line; this pointer stays valid only as
    // long as the platform does.
    engine::FakeClock* fake = clock.get();
    platform::headless::HeadlessPlatform platform(nullptr, std::move(clock));
    engine.SetPlatform(&platform);

    CooldownDefinition def;
    // Five minutes, that is 300 seconds.
    def.cooldownTime = SerializableTimeSpan(0, 0, 5, 0, 0);
    auto timer = def.GetTimer(DateTime(2026, 1, 1, 10, 0, 0));
    EXPECT_FALSE(timer.IsFinished());
    fake->Advance(TimeSpan::FromSeconds(299));
    // 299 of the 300 seconds have passed, so one is left.
    EXPECT_EQ(timer.Remaining(), TimeSpan::FromSeconds(1));
    fake->Advance(TimeSpan::FromSeconds(1));
    // The end itself counts as finished: exactly 300 seconds have gone by.
    EXPECT_TRUE(timer.IsFinished());
    // The clock now reads 10:05, so the span is 1 hour 5 minutes and hours gives its hour
    // component, 1.
    EXPECT_EQ(SerializableTimeSpan::TimeSince(DateTime(2026, 1, 1, 9, 0, 0)).hours(), 1);
    EXPECT_EQ(SerializableDateTime::Now().Value(), DateTime(2026, 1, 1, 10, 5, 0));
}
