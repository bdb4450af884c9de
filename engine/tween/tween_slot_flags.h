// The tween system's private vocabulary, shared by its implementation files (tween_system.cpp:
// the pool and stepping; tween_sequences.cpp; tween_controls.cpp): the bits of a slot's flags,
// the time tolerance and the value arithmetic. Nothing outside engine/tween includes it.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/tween/tween.h"

namespace engine::tween_detail {

// Loop ends are reached within this many seconds, so that sums of frame times that fall a hair
// short of a duration still finish in the frame they should.
constexpr float kEps = 1e-5f;
constexpr uint8_t kEaseCurve = 255;
constexpr float kInf = std::numeric_limits<float>::infinity();

enum Flag : uint32_t {
    kPlaying = 1u << 0,
    kStarted = 1u << 1,
    kComplete = 1u << 2,
    kKilled = 1u << 3,
    kAutoKill = 1u << 4,
    kRelative = 1u << 5,
    kSnapping = 1u << 6,
    kNested = 1u << 7,
    kStartSet = 1u << 8,  // From gave the start value; it is not read when the tween starts
    kEntered = 1u << 9,   // the current loop of a sequence has been entered
    kSequence = 1u << 10,
    kFresh = 1u << 11,     // made in the frame recorded in its createdFrame
    kDelayed = 1u << 12,   // waiting out its delay
    kLinked = 1u << 13,    // has a link to check besides its target
    kHookBase = 1u << 14,  // one bit per hook, in Hook order
};
constexpr uint32_t kHookBits = 0x1Fu * kHookBase;

constexpr uint32_t HookBit(Hook h) {
    return kHookBase << static_cast<uint32_t>(h);
}

// Negatives and NaN become 0.
constexpr float SanitizeSeconds(float s) {
    return s > 0.f ? s : 0.f;
}

// a + b for a value of `type` (rotations compose).
TweenValue Add(TweenValueType type, const TweenValue& a, const TweenValue& b);

}  // namespace engine::tween_detail
