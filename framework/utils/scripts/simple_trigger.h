// SimpleTrigger: runs a designer-wired scene event after a delay, at start (autoFire) or when
// asked (Fire, also callable from other scene events). The wait is hosted by the component, so
// it is dropped if the object is switched off or destroyed first.
#pragma once

#include "engine/assets/scene_event.h"
#include "engine/core/component.h"

namespace corvant::plinth::utils::scripts {

class SimpleTrigger : public engine::Component {
  public:
    bool autoFire = true;
    float delay = 0;
    engine::SceneEvent trigger;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void Fire();
};

}  // namespace corvant::plinth::utils::scripts
