// SettingsPopup: the settings screen, opened from the main menu and from the pause screen. Music
// and effects volume step down and up by a tenth, vibration and the colour-blind-safe palette
// switch on and off; every change is stored and applied at once through the game service's
// settings. SettingsButton opens it.
#pragma once

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/services/popups/popup.h"
#include "framework/services/popups/popup_button.h"

namespace corvant::tessel::settings {
struct GameSettings;
}

namespace corvant::tessel::ingame_scene::ui {

class SettingsPopup : public plinth::services::popups::Popup {
  public:
    static constexpr float kVolumeStep = 0.1f;

    engine::Ref<engine::Button> musicDown, musicUp;
    engine::Ref<engine::Text> musicValue;
    engine::Ref<engine::Button> effectsDown, effectsUp;
    engine::Ref<engine::Text> effectsValue;
    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<engine::Text> vibrationValue;
    engine::Ref<engine::Button> paletteButton;
    engine::Ref<engine::Text> paletteValue;

    void Describe(engine::Fields& f) override;
    void Verify() override;

    // `volume` moved by `steps` tenths, held between 0 and 1 on whole tenths.
    static float Stepped(float volume, int steps);

  protected:
    void OnInit() override;
    void OnBeforeHide() override {}

  private:
    template <class Edit>
    void Change(Edit edit);
    void Show(const settings::GameSettings& s);
};

class SettingsButton : public plinth::services::popups::PopupButton<SettingsPopup> {
  protected:
    void OnInit() override {}
};

}  // namespace corvant::tessel::ingame_scene::ui
