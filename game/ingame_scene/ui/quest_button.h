// QuestButton: opens the daily quest screen (or returns the one already open) when the button on
// its object is clicked.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace corvant::plinth::services::popups {
class PopupService;
}

namespace corvant::tessel::ingame_scene::ui {

class QuestButton : public engine::Component {
  public:
    void Start() override;
    void OnClicked();

  private:
    engine::Ref<plinth::services::popups::PopupService> popupService_;
};

}  // namespace corvant::tessel::ingame_scene::ui
