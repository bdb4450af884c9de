// VisualEffectTrigger: drives the BasicVisualEffect on its object from timings alone: when the
// object is created, each trigger waits its time, then fires a key frame or completes the effect.
// All waits start together and end if the object is switched off first.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/services/visual_effects/basic_visual_effect.h"

namespace corvant::plinth::services::visual_effects::helpers {

class VisualEffectTrigger : public engine::Component {
  public:
    enum class TriggerType : int32_t { KeyFrame = 0, Complete = 1 };
    struct Trigger {
        TriggerType trigger = TriggerType::KeyFrame;
        float waitTime = 0;
        float WaitTime() const { return waitTime; }
        void Describe(engine::Fields& f);
    };

    std::vector<Trigger> triggers;

    void Describe(engine::Fields& f) override;
    void Awake() override;

  private:
    engine::Ref<BasicVisualEffect> fx_;
};

}  // namespace corvant::plinth::services::visual_effects::helpers
