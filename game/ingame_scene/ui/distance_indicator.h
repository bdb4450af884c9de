// DistanceIndicator: a text showing how far the character of the running match has come ("12m",
// as the result screen will score it), empty while no match runs. It writes the text only when
// the whole metres change.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace corvant::tessel::ingame_scene::ui {

class DistanceIndicator : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::Text> text_;
    int32_t shown_ = -1;  // metres on the text, or -1 for none
};

}  // namespace corvant::tessel::ingame_scene::ui
