// ScoresHudPopup: the heads-up display; a container for the coin and best-distance indicators.
// Opened at every scene set-up and never hidden, so it lasts the whole run.
#pragma once

#include "framework/services/popups/popup.h"

namespace corvant::tessel::ingame_scene::ui {

class ScoresHudPopup : public plinth::services::popups::Popup {
  public:
    void Verify() override {}

  protected:
    void OnInit() override {}
    void OnBeforeHide() override {}
};

}  // namespace corvant::tessel::ingame_scene::ui
