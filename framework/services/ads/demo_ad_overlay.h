// DemoAdOverlay: the placeholder "video" of the offline ad client, a full-screen canvas whose
// countdown text shows the seconds left.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace corvant::plinth::services::ads {

class DemoAdOverlay : public engine::Component {
  public:
    engine::Ref<engine::Text> countdown;

    void SetSecondsLeft(int seconds);

    void Describe(engine::Fields& f) override;
};

}  // namespace corvant::plinth::services::ads
