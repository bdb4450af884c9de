#include "game/ingame_scene/ui/quest_button.h"

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "game/ui/quest_popup.h"

namespace corvant::tessel::ingame_scene::ui {

void QuestButton::Start() {
    popupService_ = plinth::services::ServiceManager::Get<plinth::services::popups::PopupService>();
    auto* button = GetComponent<engine::Button>();
    if (!button)
        throw engine::InvalidOperationError("QuestButton on '" + sceneObject().name() +
                                            "' needs a Button on its object");
    button->onClick().AddListener(this, [this] { OnClicked(); });
}

void QuestButton::OnClicked() {
    if (!popupService_)
        popupService_ =
            plinth::services::ServiceManager::Get<plinth::services::popups::PopupService>();
    if (!popupService_)
        throw engine::InvalidOperationError("QuestButton on '" + sceneObject().name() +
                                            "': the popup service has not been started");
    popupService_->SpawnOrGetPopup<tessel::ui::QuestPopup>();
}

}  // namespace corvant::tessel::ingame_scene::ui
