/*
 * Ties the sibling button to the popup found among its parents at start. Clicks go through
 * Popup::Hide, so the service does its bookkeeping too.
 */
#include "framework/services/popups/popup_close_button.h"

#include "engine/core/log.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "framework/services/popups/popup.h"

namespace corvant::plinth::services::popups {

void PopupCloseButton::Start() {
    button_ = &engine::RequireSibling<engine::Button>(*this);
    popup_ = sceneObject().GetComponentInParent<Popup>();
    if (!HasPopupParent())
        engine::Log::Warning("PopupCloseButton on '{0}' is inside no popup; it closes nothing",
                             sceneObject().name());
    button_->onClick().AddListener(this, [this] { ClosePopup(); });
}

void PopupCloseButton::ClosePopup() {
    // Null when no popup was found at start or it is gone since; the click then does nothing.
    if (Popup* p = popup_.Get()) p->Hide();
}

}  // namespace corvant::plinth::services::popups
