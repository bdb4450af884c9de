/*
 * Ties the menu's disappearance to the active scene's StartMatch event. OnInit subscribes, the
 * event starts the fade, and the popup hides itself when the fade completes.
 */
#include "game/ingame_scene/ui/main_menu_ui_popup.h"

#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ui_tweens.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/tessel_game_service.h"

namespace corvant::tessel::ingame_scene::ui {

void MainMenuUiPopup::OnInit() {
    canvasGroup_ = &engine::RequireSibling<engine::CanvasGroup>(*this);
    gameService_ = plinth::services::ServiceManager::Get<TesselGameService>();
    TesselIngameScene* scene = gameService_ ? gameService_->ActiveScene() : nullptr;
    // Without a scene there is no StartMatch to wait for and the menu could never close itself, so
    // this fails at once.
    if (!scene) engine::ThrowMissing(*this, "an active in-game scene");
    startToken_ = scene->StartMatch.Add(this, [this] { FadeAndHide(); });
}

void MainMenuUiPopup::FadeAndHide() {
    // FadeAndHide is public as well as event-driven; the flag keeps a second call from starting
    // another fade and a second Hide.
    if (fading_ || !canvasGroup_) return;
    fading_ = true;
    canvasGroup_->SetInteractable(false);
    engine::UiTweens::Fade(*canvasGroup_, 0.f, kFadeDuration).OnComplete([this] { Hide(); });
}

void MainMenuUiPopup::OnDestroy() {
    if (gameService_)
        if (TesselIngameScene* scene = gameService_->ActiveScene())
            scene->StartMatch.Remove(startToken_);
}

}  // namespace corvant::tessel::ingame_scene::ui
