// RandomWobble: a Wobble whose start delay, half period and pauses are drawn from designer ranges
// each time the wobble is built.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"
#include "framework/utils/random_float.h"
#include "framework/tweens/tween_scripts/wobble.h"

namespace corvant::plinth::tweens::tween_scripts {

class RandomWobble : public engine::Component {
  public:
    using Mode = WobbleMode;

    Mode mode = Mode::LocalPos;
    bool autoStart = true;
    utils::RandomFloat delay;
    engine::Vec3 offset{0, 1, 0};
    utils::RandomFloat halfPeriod;
    int loopsBeforeInterval = 1;
    utils::RandomFloat appendedInterval;
    utils::RandomFloat prependedInterval;
    engine::Vec3 startPos{};
    engine::Sequence tween;
    bool initialized = false;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void ResetTween();
    void Stop();

  private:
    void Build();
};

}  // namespace corvant::plinth::tweens::tween_scripts
