/*
 * Compares the engine's float functions with the C library's in double precision over a dense
 * sweep, then pins exact and limiting values one by one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"

using engine::Mathf;

namespace {

// Each function against the C library's over its range, within a float's rounding: the engine's
// versions must be as good as the library's while giving the same bits on every target.
TEST(MathfTest, AgreesWithTheCLibraryWithinAFloatsLastBits) {
    // The tolerance is absolute for results up to 1 and relative above: 1.2e-7 near zero, but
    // 1.2e-4 for a result of 1000. A NaN makes the comparison false and so fails.
    auto close = [](double got, double want, double tolerance) {
        return std::fabs(got - want) <= tolerance * std::fmax(1.0, std::fabs(want));
    };
    for (int i = -20000; i <= 20000; ++i) {
        const float x = static_cast<float>(i) * 0.00173f;  // -34.6 .. 34.6 radians
        ASSERT_TRUE(close(Mathf::Sin(x), std::sin(double(x)), 1.2e-7)) << x;
        ASSERT_TRUE(close(Mathf::Cos(x), std::cos(double(x)), 1.2e-7)) << x;
        ASSERT_TRUE(close(Mathf::Atan(x), std::atan(double(x)), 1.2e-7)) << x;
        ASSERT_TRUE(close(Mathf::Exp2(x), std::exp2(double(x)), 1.2e-7)) << x;
        // The remainder keeps the sign of i, so y runs over whole numbers from -144 to 48 and
        // meets x of both signs.
        const float y = static_cast<float>(i % 97) - 48.f;
        ASSERT_TRUE(close(Mathf::Atan2(y, x), std::atan2(double(y), double(x)), 1.2e-7)) << y << " " << x;
        const float u = static_cast<float>(i) / 20000.f;  // -1 .. 1
        ASSERT_TRUE(close(Mathf::Acos(u), std::acos(double(u)), 2e-7)) << u;
        ASSERT_TRUE(close(Mathf::Asin(u), std::asin(double(u)), 2e-7)) << u;
        // Logarithms and fractional powers have no real value for negative x.
        if (x > 0) {
            ASSERT_TRUE(close(Mathf::Log2(x), std::log2(double(x)), 1.2e-7)) << x;
            // 1.7f differs from 1.7 by about 5e-8, which alone shifts the result by about 1.7e-7
            // of its size at x = 34.6; the wider tolerance has to cover that.
            ASSERT_TRUE(close(Mathf::Pow(x, 1.7f), std::pow(double(x), 1.7), 4e-7)) << x;
        }
    }
}

TEST(MathfTest, EdgesAreTheLibrarysOwn) {
    EXPECT_EQ(Mathf::Sin(0), 0.f);
    EXPECT_EQ(Mathf::Cos(0), 1.f);
    EXPECT_EQ(Mathf::Acos(1), 0.f);
    // EXPECT_FLOAT_EQ accepts a difference of four units in the last place, whereas EXPECT_EQ
    // demands equal values.
    EXPECT_FLOAT_EQ(Mathf::Acos(-1), float(Mathf::kPi));
    EXPECT_FLOAT_EQ(Mathf::Acos(1.5f), 0.f);  // clamped
    EXPECT_FLOAT_EQ(Mathf::Atan2(1, 0), float(Mathf::kPi / 2));
    EXPECT_FLOAT_EQ(Mathf::Atan2(0, -1), float(Mathf::kPi));
    EXPECT_EQ(Mathf::Exp2(10), 1024.f);
    EXPECT_EQ(Mathf::Log2(8), 3.f);
    EXPECT_EQ(Mathf::Pow(2, 10), 1024.f);
    EXPECT_EQ(Mathf::Pow(0, 2), 0.f);
    EXPECT_EQ(Mathf::Pow(5, 0), 1.f);
    EXPECT_TRUE(std::isinf(Mathf::Log2(0)));
    EXPECT_TRUE(std::isnan(Mathf::Sin(INFINITY)));
}

}  // namespace
