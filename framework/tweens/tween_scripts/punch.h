// Punch: a short punch of its object's scale (by `amount`, over `time` seconds, with `vibrato`
// shakes and `elasticity`) when Run is called, by code or a scene event: the little jump of a
// counter that changes or a button that pays off.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace corvant::plinth::tweens::tween_scripts {

class Punch : public engine::Component {
  public:
    engine::Vec3 amount{0.3f, 0.3f, 0.3f};
    float time = 0.3f;
    int32_t vibrato = 6;
    float elasticity = 0.5f;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    // A new run starts again from the object's own scale, so quick runs never make it grow.
    void Run();

  private:
    engine::Tween tween_;
    engine::Vec3 baseScale_{1, 1, 1};
};

}  // namespace corvant::plinth::tweens::tween_scripts
