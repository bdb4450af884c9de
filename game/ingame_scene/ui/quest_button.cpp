/*
 * Opens the quest popup on a click, using a popup service looked up at start.
 */
#include "game/ingame_scene/ui/quest_button.h"

#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "game/ui/quest_popup.h"

namespace corvant::tessel::ingame_scene::ui {

void QuestButton::Start() {
    popupService_ = plinth::services::ServiceManager::Get<plinth::services::popups::PopupService>();
    engine::RequireSibling<engine::Button>(*this).onClick().AddListener(this,
                                                                        [this] { OnClicked(); });
}

void QuestButton::OnClicked() {
    // Start accepts that the service may not be found yet. By the first click it is mandatory, so
    // it is fetched with Require and kept for later presses.
    if (!popupService_)
        popupService_ =
            &plinth::services::ServiceManager::Require<plinth::services::popups::PopupService>(
                *this);
    // Repeated clicks reuse a popup that is already open.
    popupService_->SpawnOrGetPopup<tessel::ui::QuestPopup>();
}

}  // namespace corvant::tessel::ingame_scene::ui
