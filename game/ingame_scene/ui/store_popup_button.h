// StorePopupButton: the button that opens the store screen (or returns the one already open).
#pragma once

#include "framework/services/popups/popup_button.h"
#include "game/ingame_scene/ui/store_menu_popup.h"

namespace corvant::tessel::ingame_scene::ui {

class StorePopupButton : public plinth::services::popups::PopupButton<StoreMenuPopup> {
  protected:
    void OnInit() override {}
};

}  // namespace corvant::tessel::ingame_scene::ui
