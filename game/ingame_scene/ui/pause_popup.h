// PausePopup: the pause screen. While it is shown game time stands still; it offers to resume,
// to open the settings and to give the match up (which ends it as a death). PauseButton opens it
// from the HUD, and also opens it when the application loses focus during a match, so the
// player comes back to a paused game.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "framework/services/popups/popup.h"
#include "framework/services/popups/popup_button.h"

namespace corvant::tessel::ingame_scene::ui {

class PausePopup : public plinth::services::popups::Popup {
  public:
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> giveUpButton;

    void Describe(engine::Fields& f) override;
    void Verify() override;

    void ClickedResume() { Hide(); }
    void ClickedSettings();
    void ClickedGiveUp();

  protected:
    void OnInit() override;
    void OnBeforeHide() override;

  private:
    float timeScaleBefore_ = 1;
};

class PauseButton : public plinth::services::popups::PopupButton<PausePopup> {
  public:
    void OnApplicationPause(bool paused) override;

  protected:
    void OnInit() override {}
};

}  // namespace corvant::tessel::ingame_scene::ui
