// CompletionTimer: completes the effect on its object a set time after Run. With autoRun it runs
// by itself the first time its object is active; a pooled effect, which starts only once, runs it
// from its RunTriggers instead. The wait ends, without completing, if the object is switched off.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/services/visual_effects/visual_effect_base.h"

namespace corvant::plinth::services::visual_effects {

class CompletionTimer : public engine::Component {
  public:
    float time = 0;
    bool autoRun = false;
    engine::Ref<VisualEffectBase> fx;

    void Run();

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Start() override;
};

}  // namespace corvant::plinth::services::visual_effects
