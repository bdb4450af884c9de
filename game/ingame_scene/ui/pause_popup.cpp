/*
 * Freezes game time while the pause screen is up and gives the earlier time scale back when it
 * hides. OnInit saves the scale and hooks up the buttons, OnBeforeHide restores it, and both
 * resuming and giving up leave through Hide. The HUD button's focus handler opens the same popup,
 * but only while the in-match flag is raised.
 */
#include "game/ingame_scene/ui/pause_popup.h"

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "game/flag_ids.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/ingame_scene/ui/settings_popup.h"
#include "game/tessel_game_service.h"

namespace corvant::tessel::ingame_scene::ui {

using plinth::services::ServiceManager;

void PausePopup::Describe(engine::Fields& f) {
    Popup::Describe(f);
    f.Required("resumeButton", resumeButton);
    f.Required("settingsButton", settingsButton);
    f.Required("giveUpButton", giveUpButton);
}

void PausePopup::Verify() {
    // OnInit uses these three buttons without a null check, so a badly wired popup is reported
    // here by its object's name.
    if (!resumeButton || !settingsButton || !giveUpButton)
        throw engine::InvalidOperationError("the pause screen '" + sceneObject().name() +
                                            "' needs its resume, settings and give-up buttons");
}

void PausePopup::OnInit() {
    engine::TimeState& time = sceneObject().engine().time();
    // The scale must be read before it is zeroed: a game running at 0.5 then resumes at 0.5, while
    // the reverse order would save 0 and leave it frozen.
    timeScaleBefore_ = time.timeScale;
    time.timeScale = 0;
    resumeButton->onClick().AddListener(this, [this] { ClickedResume(); });
    settingsButton->onClick().AddListener(this, [this] { ClickedSettings(); });
    giveUpButton->onClick().AddListener(this, [this] { ClickedGiveUp(); });
}

void PausePopup::OnBeforeHide() {
    sceneObject().engine().time().timeScale = timeScaleBefore_;
}

void PausePopup::ClickedSettings() {
    if (auto* popups = ServiceManager::Get<plinth::services::popups::PopupService>())
        popups->SpawnOrGetPopup<SettingsPopup>();
}

void PausePopup::ClickedGiveUp() {
    // The popup is hidden before the match is given up, and it closes even when no game service,
    // scene or player is found.
    Hide();
    auto* game = ServiceManager::Get<TesselGameService>();
    TesselIngameScene* scene = game ? game->ActiveScene() : nullptr;
    if (player_module::Player* player = scene ? scene->player() : nullptr) player->GiveUp();
}

void PauseButton::OnApplicationPause(bool paused) {
    // Regaining focus does nothing, so the popup stays up until the player acts on it.
    if (!paused) return;
    auto* flags = ServiceManager::Get<plinth::services::flags::FlagService>();
    if (!flags || !flags->IsRaised(FlagIds::GameIsInMatch)) return;
    if (auto* popups = ServiceManager::Get<plinth::services::popups::PopupService>())
        popups->SpawnOrGetPopup<PausePopup>();
}

}  // namespace corvant::tessel::ingame_scene::ui
