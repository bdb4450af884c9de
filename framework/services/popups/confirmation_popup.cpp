/*
 * Wires the buttons to confirm or cancel and fills in the texts, once, while the popup service
 * initialises the popup. Later changes to the messages or to `invert` reach neither the texts nor
 * the listeners. Both kinds of press go through the base class's Hide and so through the service.
 */
#include "framework/services/popups/confirmation_popup.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace corvant::plinth::services::popups {

void ConfirmationPopup::Describe(engine::Fields& f) {
    Popup::Describe(f);
    f("headerMessage", headerMessage);
    f("explanationMessage", explanationMessage);
    f("okMessage", okMessage);
    f("cancelMessage", cancelMessage);
    f("invert", invert);
    f.Required("headerText", headerText);
    f.Required("explanationText", explanationText);
    f("okText", okText);
    f("cancelText", cancelText);
    f.Required("okButton", okButton);
    f("cancelButton", cancelButton);
    f("closeButton", closeButton);
}

// Overwrites every message the template set through Describe, so an empty string passed here
// blanks that text.
void ConfirmationPopup::Setup(Callback confirmCallback, std::string header, std::string explanation,
                              std::string ok, std::string cancel, bool invertButtons) {
    ConfirmCallback = std::move(confirmCallback);
    headerMessage = std::move(header);
    explanationMessage = std::move(explanation);
    okMessage = std::move(ok);
    cancelMessage = std::move(cancel);
    invert = invertButtons;
}

void ConfirmationPopup::OnInit() {
    auto confirm = [this] { OnConfirmClicked(); };
    auto cancel = [this] { OnCancelClicked(); };
    if (invert)
        okButton->onClick().AddListener(this, cancel);
    else
        okButton->onClick().AddListener(this, confirm);
    // Describe does not require this button, the close button or the two button texts, hence the
    // null checks.
    if (cancelButton) {
        if (invert)
            cancelButton->onClick().AddListener(this, confirm);
        else
            cancelButton->onClick().AddListener(this, cancel);
    }
    if (closeButton) closeButton->onClick().AddListener(this, cancel);
    if (cancelText) cancelText->SetText(cancelMessage);
    if (okText) okText->SetText(okMessage);
    explanationText->SetText(explanationMessage);
    headerText->SetText(headerMessage);
}

void ConfirmationPopup::OnConfirmClicked() {
    // Hiding first frees this popup class in the service, so the callback can open a new
    // confirmation popup. The object is destroyed only at the end of the frame, so ConfirmCallback
    // can still be called.
    Hide();
    if (ConfirmCallback) ConfirmCallback();
}

void ConfirmationPopup::OnCancelClicked() {
    Hide();
}

}  // namespace corvant::plinth::services::popups
