/*
 * Checks the numeric, text and time helpers against values worked out by hand. The groups share no
 * state. Tolerances appear where floating-point error is expected, exact comparison where a result
 * must land on its value.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/math/quat.h"
#include "engine/math/rounding.h"
#include "engine/math/smooth_damp.h"

using namespace engine;

namespace {

TEST(SmoothDampTest, ConvergesWithoutPassingTheTarget) {
    Vec3 pos{0, 0, 0}, vel{};
    const Vec3 target{3, 0, -4};
    for (int i = 0; i < 120; ++i) {
        // vel is updated by each call and carries the motion on to the next, so one variable must
        // serve the whole movement.
        pos = SmoothDamp(pos, target, vel, 0.5f, 1.f / 60);
        // The first vector is the direction of travel from the origin. A positive dot product with
        // pos - target would mean that pos had gone past the target; 1e-5 leaves room for
        // rounding.
        EXPECT_LE(Vec3::Dot(target - Vec3{}, pos - target), 1e-5f);
    }
    EXPECT_NEAR((pos - target).Magnitude(), 0, 0.02f);

    float x = 0, v = 0;
    // 10 s is 100 times the smooth time, enough to land on the target exactly and not just near
    // it.
    for (int i = 0; i < 600; ++i) x = SmoothDamp(x, 1.f, v, 0.1f, 1.f / 60);
    EXPECT_FLOAT_EQ(x, 1.f);
    // Whatever the velocity and step, the output never passes the target, and when it stops on
    // the target the velocity is cleared.
    RandomSource rng(3);
    for (int i = 0; i < 500; ++i) {
        float v0 = rng.Range(-50.f, 50.f), dt = rng.Range(0.001f, 0.5f), st = rng.Range(0.01f, 1.f);
        float out = SmoothDamp(0.f, 1.f, v0, st, dt);
        EXPECT_LE(out, 1.f);
        if (out == 1.f) {
            EXPECT_EQ(v0, 0.f);
        }
    }
}

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
    // Unlike std::round, which gives 1 for 0.5 and 3 for 2.5, a tie goes to the even side.
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},  {2.5f, 2}, {-0.5f, 0},
                                           {-1.5f, -2}, {0.49f, 0}, {2.51f, 3}};
    for (auto [in, out] : cases) EXPECT_EQ(RoundToInt(in), out) << in;
    EXPECT_EQ(RoundToCell({2.5f, -2.5f}), Vec2Int(2, -2));
}

TEST(QuatTest, EulerRoundTripsAndRotatesVectors) {
    Quat q = Quat::Euler(0, 90, 0);
    Vec3 r = q * Vec3::Forward();
    EXPECT_NEAR(r.x, 1, 1e-5);
    EXPECT_NEAR(r.z, 0, 1e-5);
    Vec3 e = Quat::Euler(10, 20, 30).EulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), 90, 1e-3);
}

TEST(FormatTest, PositionalPlaceholders) {
    EXPECT_EQ(Format("Spawned Service {0} as {1}", "A", "B"), "Spawned Service A as B");
    EXPECT_EQ(Format("{1}{0}{1}", 1, "x"), "x1x");
    EXPECT_EQ(Format("{0}m {1} {2}", 12, 0.5f, true), "12m 0.5 True");
    EXPECT_EQ(Format("{{literal}}"), "{literal}");
    // Index 2 has no argument when only one is passed; an unclosed brace throws as well.
    EXPECT_THROW(Format("{2}", 1), FormatError);
    EXPECT_THROW(Format("{0", 1), FormatError);
}

TEST(RandomTest, SeededSourcesRepeatAndStayInRange) {
    RandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        float v = a.Value();
        // b must make the same draws as a, even with the result unused, or its sequence would
        // shift and the next comparison fail.
        b.Value();
        EXPECT_GE(v, 0.f);
        EXPECT_LT(v, 1.f);
        float f = a.Range(-1.f, 1.f);
        b.Range(-1.f, 1.f);
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
        // c moves on through its sequence while a new source gives the first draw of seed 42 each
        // time; one difference is enough.
        differs |= c.Range(0, 1000) != RandomSource(42).Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    // An empty range returns its bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(ClockTest, CalendarArithmetic) {
    DateTime t(2024, 2, 28, 23, 59, 30);
    // 2024 is a leap year, so midnight after 28 February is the 29th.
    EXPECT_EQ(t.AddSeconds(30).ToIso(), "2024-02-29T00:00:00");
    EXPECT_EQ(t.AddDays(2).Date().ToIso(), "2024-03-01T00:00:00");
    EXPECT_EQ((DateTime(2025, 1, 1) - DateTime(2024, 1, 1)).Days(), 366);
    TimeSpan left = DateTime(2026, 1, 2) - DateTime(2026, 1, 1, 0, 0, 30);
    // Hours, Minutes and Seconds are the parts of one span, 23:59:30, not totals.
    EXPECT_EQ(left.Hours(), 23);
    EXPECT_EQ(left.Minutes(), 59);
    EXPECT_EQ(left.Seconds(), 30);
    DateTime parsed;
    EXPECT_TRUE(DateTime::ParseIso("2026-12-23T09:30:00", parsed));
    EXPECT_EQ(parsed, DateTime(2026, 12, 23, 9, 30, 0));
    // Well formed, but there is no such day. Parsing reports this by its result, while the
    // constructor below throws.
    EXPECT_FALSE(DateTime::ParseIso("2026-02-30T00:00:00", parsed));
    EXPECT_FALSE(DateTime::ParseIso("yesterday", parsed));
    EXPECT_THROW(DateTime(2026, 13, 1), OutOfRangeError);
}

}  // namespace
