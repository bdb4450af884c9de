// The portable shortest round-trip number text must match std::to_chars, which the native
// standard library has and the web toolchain's lacks.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/format.h"

namespace {

// Gives the reference text. to_chars writes no terminating null, so the string's end comes from
// r.ptr.
template <class T>
std::string ToChars(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

TEST(NumberText, MatchesToCharsOnTypicalAndEdgeValues) {
    // The powers of ten lie around the switch between fixed and scientific notation.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it becomes ...992. 5e-324 is
    // the smallest subnormal, and -0.0 must keep its sign.
    const double values[] = {0.1,
                             3,
                             -2.5,
                             100,
                             1e20,
                             1e21,
                             123456,
                             1e-5,
                             0.0001,
                             1.5e-7,
                             1e16,
                             1234567.0,
                             0.3,
                             2.0 / 3,
                             1e300,
                             -1e-300,
                             5e-324,
                             1e22,
                             9007199254740993.0,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             -0.0,
                             0.0,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             1024,
                             0.02,
                             60};
    for (double v : values) {
        EXPECT_EQ(engine::format_detail::ShortestRoundTrip(v, false), ToChars(v)) << v;
        const float f = static_cast<float>(v);
        // Floats need their own mode: 0.1f is "0.1" as a float, but widened to double its shortest
        // text is 0.10000000149011612.
        EXPECT_EQ(engine::format_detail::ShortestRoundTrip(f, true), ToChars(f)) << f;
    }
    EXPECT_EQ(engine::format_detail::ShortestRoundTrip(std::nan(""), false), "nan");
}

TEST(NumberText, MatchesToCharsOnRandomBitPatterns) {
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = rng();
        double d;
        // Copying raw bits reaches all exponents, including subnormals, which evenly spread values
        // would hardly hit.
        std::memcpy(&d, &bits, sizeof d);
        // NaNs are left out because to_chars may add a sign or other detail to their text. This
        // also skips the float half of the round.
        if (std::isnan(d)) continue;
        ASSERT_EQ(engine::format_detail::ShortestRoundTrip(d, false), ToChars(d)) << bits;
        const auto bits32 = static_cast<uint32_t>(bits);
        float f;
        std::memcpy(&f, &bits32, sizeof f);
        if (std::isnan(f)) continue;
        ASSERT_EQ(engine::format_detail::ShortestRoundTrip(f, true), ToChars(f)) << bits32;
    }
}

}  // namespace
