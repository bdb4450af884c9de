// Local date and time components down to the millisecond.
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/errors.h"

using engine::DateTime;
using engine::TimeSpan;

TEST(DateTime, KeepsMilliseconds) {
    DateTime t(2021, 5, 3, 14, 7, 9, 250);
    EXPECT_EQ(t.Year(), 2021);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 250);
    // Subtraction has to carry the millisecond part: the same second without it is 250 ms earlier.
    EXPECT_EQ((t - DateTime(2021, 5, 3, 14, 7, 9)).Milliseconds(), 250);
    EXPECT_EQ(t.Date().Millisecond(), 0);
    // The part keeps the sign of the span: -1.5 s is -1 s and -500 ms, not -2 s and +500.
    EXPECT_EQ(TimeSpan::FromSeconds(-1.5).Milliseconds(), -500);
    EXPECT_THROW(DateTime(2021, 5, 3, 0, 0, 0, 1000), engine::OutOfRangeError);
    EXPECT_THROW(DateTime(2021, 5, 3, 0, 0, 0, -1), engine::OutOfRangeError);
}
