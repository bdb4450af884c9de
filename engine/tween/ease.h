// Easing curves of the tweening library: linear and the in / out / in-out forms of the sine,
// power, exponential, circular, back, elastic and bounce families. Out-quad is the default.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class Fields;

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased fraction of t in [0, 1]: exactly 0 at 0 and exactly 1 at 1 (t is clamped); back and
// elastic curves leave [0, 1] in between.
float ApplyEase(Ease ease, float t);

// The enumerator's name ("OutQuad"); designers write eases by these names.
const char* EaseName(Ease ease);
bool EaseFromName(std::string_view name, Ease& out);

// A designer field holding an ease, written by name ("InOutSine").
void VisitField(Fields& f, Ease& ease);

}  // namespace engine
