// Fade: fades a canvas group's alpha to `target` over `time` seconds when Run is called (by code
// or a scene event). Without a group set, the group on its own object is used.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
}

namespace corvant::plinth::tweens::tween_scripts {

class Fade : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> cg;
    float time = 0.5f;
    float target = 0;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;
    // A new run replaces one still playing.
    void Run();

  private:
    engine::Tween tween_;
};

}  // namespace corvant::plinth::tweens::tween_scripts
