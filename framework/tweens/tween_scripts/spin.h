// Spin: turns its object about `axis` by `spin` degrees per turn (clockwise or counter-clockwise),
// `loopsBeforeDelay` turns of `period` seconds per round, each turn starting again from the
// rotation the object had when the spin began; rounds repeat forever when `loops`.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace corvant::plinth::tweens::tween_scripts {

class Spin : public engine::Component {
  public:
    enum class Mode { Clockwise = 0, CounterClockwise = 1 };

    bool autoStart = true;
    bool loops = true;
    float spin = 360;
    engine::Vec3 axis{0, 1, 0};
    float period = 3;
    int loopsBeforeDelay = 2;
    float delay = 3;  // kept for designers' data; the spin does not wait
    Mode mode = Mode::Clockwise;
    engine::Ease ease = engine::Ease::Linear;
    engine::Sequence tween;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;
    // Starts the spin (replacing one already running).
    void Rotate();
};

}  // namespace corvant::plinth::tweens::tween_scripts
