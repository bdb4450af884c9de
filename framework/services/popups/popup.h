// Popup: the base of every screen. The popup service builds a popup from its template on a layer,
// lets the caller prepare it, then initialises it (Verify, then OnInit); hiding calls
// OnBeforeHide, tells the OnHidden subscribers and destroys the popup's object at the end of the
// frame. A popup that fades the background or blocks input holds the "FaderPopup" or
// "BlockerPopup" flag while it is shown.
#pragma once

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace corvant::plinth::services::popups {

class PopupService;

class Popup : public engine::Component {
  public:
    // The service's hold on a shown popup.
    class Handle {
      public:
        Handle() = default;
        // The shown instance; null once it is gone.
        Popup* popup() const { return popup_.Get(); }
        // Runs the popup's hiding: OnBeforeHide, the OnHidden subscribers, then the destroy.
        void HidePopup();

      private:
        friend class Popup;
        explicit Handle(Popup* p) : popup_(p) {}
        engine::Ref<Popup> popup_;
    };

    void Describe(engine::Fields& f) override;

    bool FadesBG() const { return fadesBG; }
    bool BlocksInput() const { return blocksInput; }
    const std::string& CanvasID() const { return canvasID; }
    const std::string& LayerID() const { return layerID; }
    PopupService* service() const { return service_.Get(); }

    // Called by the service only: stores it, verifies, initialises.
    Handle Init(PopupService& service);
    // Asks the service to hide the popup of this popup's own class.
    void Hide();

    // Subscribers are called with the popup, in subscription order, when it is hidden.
    engine::Event<Popup&> OnHidden;

    virtual void Verify() = 0;

  protected:
    virtual void OnInit() = 0;
    virtual void OnBeforeHide() = 0;

    bool fadesBG = false;
    bool blocksInput = false;
    // Empty: the default canvas, the canvas's default layer.
    std::string canvasID;
    std::string layerID;

  private:
    void CompleteHiding();
    engine::Ref<PopupService> service_;
};

}  // namespace corvant::plinth::services::popups
