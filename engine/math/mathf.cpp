/*
 * Computes trigonometric, exponential and logarithmic functions by shrinking the argument to a
 * small range, summing a short series in double and undoing the reduction. Sin and Cos share
 * Reduce, the inverse functions all go through AtanD, and Pow combines Log2D with Exp2D. The float
 * versions narrow to float only at the end. The reductions use nearbyint, so they expect the
 * default round-to-nearest mode.
 */
#include "engine/math/mathf.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr double kHalfPi = Mathf::kPi / 2;
constexpr double kLn2 = 0.69314718055994530942;

// sin and cos of r in [-pi/4, pi/4] by their Taylor series (the terms left out are below 1e-17).
double SinSeries(double r) {
    const double r2 = r * r;
    double term = r, sum = r;
    for (int n = 1; n <= 9; ++n) {
        // Each term comes from the one before, with no separate power or factorial: n = 1 turns r
        // into -r^3/6.
        term *= -r2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}
double CosSeries(double r) {
    const double r2 = r * r;
    double term = 1, sum = 1;
    for (int n = 1; n <= 9; ++n) {
        term *= -r2 / ((2 * n - 1) * (2 * n));
        sum += term;
    }
    return sum;
}

// The quadrant of x and what is left of it, from a split of pi/2 in three parts so that the
// reduction stays exact for the angles a game meets (up to about 1e6 radians).
int Reduce(double x, double& r) {
    constexpr double kP1 = 1.5707963267341256, kP2 = 6.077100506506192e-11,
                     kP3 = 2.0222662487959506e-21;
    const double k = std::nearbyint(x / kHalfPi);
    // The largest part goes first, so the main cancellation is done before the small corrections.
    // Folding the parts into one constant would lose those corrections to rounding.
    r = ((x - k * kP1) - k * kP2) - k * kP3;
    const long long q = static_cast<long long>(k);
    // The remainder of a negative q is negative in C++, hence the shift. For x = -2, k is -1 and
    // the quadrant is 3, so SinD returns -cos(-0.429), about -0.909.
    return static_cast<int>(((q % 4) + 4) % 4);
}

}  // namespace

double Mathf::SinD(double x) {
    // Keeps NaN and infinity away from the integer conversion in Reduce, which is undefined for
    // them.
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    double r = 0;
    switch (Reduce(x, r)) {
        case 0: return SinSeries(r);
        case 1: return CosSeries(r);
        case 2: return -SinSeries(r);
        default: return -CosSeries(r);
    }
}

double Mathf::CosD(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    double r = 0;
    switch (Reduce(x, r)) {
        case 0: return CosSeries(r);
        case 1: return -SinSeries(r);
        case 2: return -CosSeries(r);
        default: return SinSeries(r);
    }
}

double Mathf::AtanD(double x) {
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return x > 0 ? kHalfPi : -kHalfPi;
    const bool negative = x < 0;
    double a = negative ? -x : x;
    const bool inverted = a > 1;
    // Uses atan(a) = pi/2 - atan(1/a), undone after the series, so the halving starts from at most
    // 1.
    if (inverted) a = 1 / a;
    // atan(a) = 2 atan(a / (1 + sqrt(1 + a^2))), three times: the argument ends below 0.1.
    for (int i = 0; i < 3; ++i) a = a / (1 + std::sqrt(1 + a * a));
    const double a2 = a * a;
    double term = a, sum = a;
    for (int n = 1; n <= 12; ++n) {
        term *= -a2;
        sum += term / (2 * n + 1);
    }
    // Three halvings of the angle are undone by 8. For x = 1 the argument shrinks to about 0.0985,
    // whose arctangent 0.09817 gives 0.7854.
    double result = sum * 8;
    if (inverted) result = kHalfPi - result;
    return negative ? -result : result;
}

double Mathf::Exp2D(double x) {
    if (std::isnan(x)) return x;
    // Past these two limits a double overflows or underflows to zero; they also keep k within int
    // for ldexp.
    if (x > 1024) return std::numeric_limits<double>::infinity();
    if (x < -1100) return 0;
    const double k = std::nearbyint(x);
    // For x = 3.3, k is 3 and r about 0.208; the series gives 1.231, and ldexp scales it by 8 to
    // 9.849.
    const double r = (x - k) * kLn2;  // |r| <= ln 2 / 2
    double term = 1, sum = 1;
    for (int n = 1; n <= 16; ++n) {
        term *= r / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double Mathf::Log2D(double x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);  // x = m 2^e, m in [0.5, 1)
    // Centres m around 1 to keep s small. For x = 8, frexp gives 0.5 and 4, which become 1 and 3,
    // so s is 0 and the result exactly 3.
    if (m < 0.70710678118654752) {
        m *= 2;
        --e;
    }
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172.
    const double s = (m - 1) / (m + 1), s2 = s * s;
    double term = s, sum = s;
    for (int n = 1; n <= 12; ++n) {
        term *= s2;
        sum += term / (2 * n + 1);
    }
    return e + 2 * sum / kLn2;
}

float Mathf::Sin(float radians) {
    return static_cast<float>(SinD(radians));
}
float Mathf::Cos(float radians) {
    return static_cast<float>(CosD(radians));
}
float Mathf::Atan(float x) {
    return static_cast<float>(AtanD(x));
}

float Mathf::Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    const double yd = y, xd = x;
    if (xd == 0) {
        // Returning y itself keeps the sign of a zero.
        if (yd == 0) return std::signbit(x) ? (std::signbit(y) ? -float(kPi) : float(kPi)) : y;
        return yd > 0 ? float(kHalfPi) : -float(kHalfPi);
    }
    const double base = AtanD(yd / xd);
    if (xd > 0) return static_cast<float>(base);
    // The quotient cannot tell opposite quadrants apart. For y = 1, x = -1 the base is -pi/4, and
    // adding pi gives 3pi/4. Testing the sign bit sends y = -0 to -pi.
    return static_cast<float>(std::signbit(y) ? base - kPi : base + kPi);
}

float Mathf::Asin(float x) {
    // An input pushed just past 1 by rounding gives the end value instead of NaN; NaN itself fails
    // both tests and carries through.
    const double d = x < -1.f ? -1.0 : x > 1.f ? 1.0 : static_cast<double>(x);
    if (d == 1) return float(kHalfPi);
    if (d == -1) return -float(kHalfPi);
    return static_cast<float>(AtanD(d / std::sqrt(1 - d * d)));
}

float Mathf::Acos(float x) {
    const double d = x < -1.f ? -1.0 : x > 1.f ? 1.0 : static_cast<double>(x);
    if (d == -1) return float(kPi);
    // Without this case, +0 would divide to infinity and then get pi added below.
    if (d == 0) return float(kHalfPi);
    const double t = AtanD(std::sqrt(1 - d * d) / d);
    return static_cast<float>(d > 0 ? t : t + kPi);
}

float Mathf::Exp2(float x) {
    return static_cast<float>(Exp2D(x));
}
float Mathf::Log2(float x) {
    return static_cast<float>(Log2D(x));
}

float Mathf::Pow(float base, float exponent) {
    // Tested first, so Pow(0, 0) is 1.
    if (exponent == 0) return 1;
    if (base == 0) return exponent > 0 ? 0.f : std::numeric_limits<float>::infinity();
    if (base < 0) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(Exp2D(static_cast<double>(exponent) * Log2D(base)));
}

}  // namespace engine
