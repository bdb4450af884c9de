// HelpPopup: the how-to-play screen, shown before the first match of each run; its content is
// designer-made. HelpButton opens it at any time.
#pragma once

#include "framework/services/popups/popup.h"
#include "framework/services/popups/popup_button.h"

namespace corvant::tessel::ingame_scene::ui {

class HelpPopup : public plinth::services::popups::Popup {
  public:
    void Verify() override {}

  protected:
    void OnInit() override {}
    void OnBeforeHide() override {}
};

class HelpButton : public plinth::services::popups::PopupButton<HelpPopup> {
  protected:
    void OnInit() override {}
};

}  // namespace corvant::tessel::ingame_scene::ui
