/*
 * Maps a fraction of a tween's time to an eased fraction, and converts ease values to and from the
 * names used in data. ApplyEase first clamps its input, so the formulas only see values strictly
 * between 0 and 1. The in-out forms run on two halves that meet at 0.5, and the bounce forms are
 * all built from one helper. The name functions and the field visitor share one table whose row
 * order has to match the enum. There is no mutable state, so calls can come in any order.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/assets/fields.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // the usual 10 % overshoot of the back curves
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot over each half
constexpr float kElastic = 2.f * kPi / 3.f;   // one period every 0.3 of the duration
constexpr float kElasticInOut = 2.f * kPi / 4.5f;

// Four parabolas of the same steepness, each touching 1 where it meets the next. n is d squared,
// so the first reaches exactly 1 at t = 1/d. The second is centred on 1.5/d with half width 0.5/d,
// which gives 0.25 + 0.75 = 1 at both of its edges. Changing one constant alone opens a jump
// between the pieces.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// EaseName indexes this table by position while EaseFromName reads the stored number, so row i
// must hold number i and the enumerator with that value.
constexpr std::array<EnumName, kEaseCount> kNames{{
    {"Linear", 0},      {"InSine", 1},     {"OutSine", 2},      {"InOutSine", 3},
    {"InQuad", 4},      {"OutQuad", 5},    {"InOutQuad", 6},    {"InCubic", 7},
    {"OutCubic", 8},    {"InOutCubic", 9}, {"InQuart", 10},     {"OutQuart", 11},
    {"InOutQuart", 12}, {"InQuint", 13},   {"OutQuint", 14},    {"InOutQuint", 15},
    {"InExpo", 16},     {"OutExpo", 17},   {"InOutExpo", 18},   {"InCirc", 19},
    {"OutCirc", 20},    {"InOutCirc", 21}, {"InBack", 22},      {"OutBack", 23},
    {"InOutBack", 24},  {"InElastic", 25}, {"OutElastic", 26},  {"InOutElastic", 27},
    {"InBounce", 28},   {"OutBounce", 29}, {"InOutBounce", 30},
}};

}  // namespace

float ApplyEase(Ease ease, float t) {
    // The early returns make the ends exact where a formula is not: InExpo at 0 would give 2^-10,
    // about 0.001. They also keep the square roots of the circular eases from going negative.
    if (!(t > 0.f)) return 0.f;  // also NaN
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - Mathf::Cos(t * kPi / 2.f);
        case Ease::OutSine:
            return Mathf::Sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(Mathf::Cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            // In the second half 2 - 2t falls from 1 to 0, mirroring the first half: t = 0.75
            // gives 1 - 0.25 / 2 = 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - (2.f - 2.f * t) * (2.f - 2.f * t) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            // The factor 4 brings the first half to 0.5 at the midpoint (4 * 0.125). The fourth
            // and fifth powers need 8 and 16 for the same reason.
            if (t < 0.5f) return 4.f * t * t * t;
            float u = 2.f - 2.f * t;
            return 1.f - u * u * u / 2.f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.f - t;
            return 1.f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.f * t * t * t * t;
            float u = 2.f - 2.f * t;
            return 1.f - u * u * u * u / 2.f;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1.f - t;
            return 1.f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.f * t * t * t * t * t;
            float u = 2.f - 2.f * t;
            return 1.f - u * u * u * u * u / 2.f;
        }
        case Ease::InExpo:
            return Mathf::Pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - Mathf::Pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? Mathf::Pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - Mathf::Pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - (2.f - 2.f * t) * (2.f - 2.f * t)) + 1.f) / 2.f;
        case Ease::InBack:
            // Negative until t is about 0.63, where the cubic term overtakes the square one; t =
            // 0.5 gives about -0.088.
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2.f * t;
                return u * u * ((kBackInOut + 1.f) * u - kBackInOut) / 2.f;
            }
            float u = 2.f * t - 2.f;
            return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) / 2.f;
        }
        case Ease::InElastic:
            // The phase offset puts the sine at -1 when t reaches 1, so the product ends on 1
            // without a jump.
            return -Mathf::Pow(2.f, 10.f * t - 10.f) * Mathf::Sin((t * 10.f - 10.75f) * kElastic);
        case Ease::OutElastic:
            return Mathf::Pow(2.f, -10.f * t) * Mathf::Sin((t * 10.f - 0.75f) * kElastic) + 1.f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(Mathf::Pow(2.f, 20.f * t - 10.f) *
                                Mathf::Sin((20.f * t - 11.125f) * kElasticInOut)) /
                                  2.f
                            : Mathf::Pow(2.f, -20.f * t + 10.f) *
                                      Mathf::Sin((20.f * t - 11.125f) * kElasticInOut) / 2.f +
                                  1.f;
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                            : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value that matches no enumerator, which then plays as linear.
    return t;
}

const char* EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i].name : "Unknown";
}

// The match is exact and case-sensitive; on failure `out` keeps its old value.
bool EaseFromName(std::string_view name, Ease& out) {
    for (const EnumName& n : kNames) {
        if (name == n.name) {
            out = static_cast<Ease>(n.value);
            return true;
        }
    }
    return false;
}

void VisitField(Fields& f, Ease& ease) {
    int v = static_cast<int>(ease);
    f.EnumValue(v, std::span<const EnumName>(kNames.data(), kNames.size()));
    // The range is tested on the int because the enum holds a single byte: 256 would narrow to 0
    // and read as Linear.
    if (v < 0 || v >= kEaseCount) f.Fail("not an ease");
    ease = static_cast<Ease>(v);
}

}  // namespace engine
