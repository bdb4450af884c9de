// Wobble: moves its object back and forth by `offset` forever: `loopsBeforeInterval` out-and-back
// swings of `halfPeriod` seconds each way (eased in-out sine), between pauses of
// `prependedInterval` and `appendedInterval`. It moves the local position or, for a UI element,
// the anchored position, and starts by itself after a random delay when `autoStart`.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace corvant::plinth::tweens::tween_scripts {

// The two kinds of wobble share their modes and how the motion is built.
enum class WobbleMode {
    LocalPos = 0,     // the object's local position
    AnchoredPos = 1,  // the anchored position of a UI element
};

namespace wobble_detail {
// Reads the start position for `mode` and builds the endless wobble; `reusable` keeps its
// sequences alive after they finish.
engine::Sequence Build(engine::Component& host, WobbleMode mode, engine::Vec3 offset,
                       float halfPeriod, int loopsBeforeInterval, float appendedInterval,
                       float prependedInterval, bool reusable, engine::Vec3& startPos);
// Puts the object back on `startPos`.
void Place(engine::Component& host, WobbleMode mode, engine::Vec3 startPos);
void DescribeMode(engine::Fields& f, WobbleMode& mode);
}  // namespace wobble_detail

class Wobble : public engine::Component {
  public:
    using Mode = WobbleMode;

    Mode mode = Mode::LocalPos;
    bool autoStart = true;
    float randomDelayMax = 0.3f;
    engine::Vec3 offset{0, 20, 0};
    float halfPeriod = 2;
    int loopsBeforeInterval = 1;
    float appendedInterval = 0;
    float prependedInterval = 0;
    engine::Vec3 startPos{};
    engine::Sequence tween;
    bool initialized = false;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    // Builds the wobble once.
    void Init();
    // Stops it and builds it again from where the object now stands.
    void ResetTween();
    // Kills the wobble where it stands and puts the object back where it started.
    void Stop();

  private:
    void Build();
};

}  // namespace corvant::plinth::tweens::tween_scripts
