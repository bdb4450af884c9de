// PopupCloseButton: a button inside a popup that hides the nearest enclosing popup when pressed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}

namespace corvant::plinth::services::popups {

class Popup;

class PopupCloseButton : public engine::Component {
  public:
    void Start() override;

    Popup* popup() const { return popup_.Get(); }

  private:
    void ClosePopup();
    bool HasPopupParent() const { return popup_ != nullptr; }

    engine::Ref<engine::Button> button_;
    engine::Ref<Popup> popup_;
};

}  // namespace corvant::plinth::services::popups
