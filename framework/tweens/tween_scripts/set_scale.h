// SetScale: tweens its object's local scale to `scale` over `time` seconds when Run is called.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace corvant::plinth::tweens::tween_scripts {

class SetScale : public engine::Component {
  public:
    engine::Vec3 scale{1, 1, 1};
    float time = 0.5f;

    void Describe(engine::Fields& f) override;
    void OnDestroy() override;
    // A new run replaces one still playing.
    void Run();

  private:
    engine::Tween tween_;
};

}  // namespace corvant::plinth::tweens::tween_scripts
