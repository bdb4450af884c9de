// ConfirmationPopup: the framework's ready-made yes/no popup. Callers fill it with Setup from the
// onSpawned callback, before OnInit reads it. OK confirms (hides, then runs the callback) and
// cancel hides; `invert` swaps the two buttons' roles. The close button always cancels.
#pragma once

#include <string>

#include "engine/core/function.h"
#include "engine/core/ref.h"
#include "framework/services/popups/popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace corvant::plinth::services::popups {

class ConfirmationPopup : public Popup {
  public:
    using Callback = engine::Function<void()>;

    void Describe(engine::Fields& f) override;
    void Verify() override {}

    void Setup(Callback confirmCallback, std::string headerMessage, std::string explanationMessage,
               std::string okMessage, std::string cancelMessage, bool invert);

    Callback ConfirmCallback;
    std::string headerMessage, explanationMessage, okMessage, cancelMessage;
    bool invert = false;

    engine::Ref<engine::Text> headerText, explanationText, okText, cancelText;
    engine::Ref<engine::Button> okButton, cancelButton, closeButton;

  protected:
    void OnInit() override;
    void OnBeforeHide() override {}

  private:
    void OnConfirmClicked();
    void OnCancelClicked();
};

}  // namespace corvant::plinth::services::popups
