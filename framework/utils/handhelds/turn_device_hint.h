// TurnDeviceHint: shows its `hint` object only on a touch device whose screen is wider than it
// is tall, where a portrait game would rather be played upright ("turn your phone"). It checks
// the screen's shape every frame, so turning the device back hides the hint at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace corvant::plinth::utils::handhelds {

class TurnDeviceHint : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> hint;

    void Describe(engine::Fields& f) override;
    void Start() override { Update(); }
    void Update() override;
};

}  // namespace corvant::plinth::utils::handhelds
