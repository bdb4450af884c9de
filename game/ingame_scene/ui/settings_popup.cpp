/*
 * Edits the game settings through the settings controller and mirrors them as text. Each button's
 * listener hands a small edit to Change, which applies it to a copy of the current settings,
 * passes the copy to the controller and redraws all four values. The popup keeps no settings of
 * its own, so the controller stays the one source for the next edit.
 */
#include "game/ingame_scene/ui/settings_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "framework/services/service_manager.h"
#include "game/settings/settings_controller.h"
#include "game/tessel_game_service.h"

namespace corvant::tessel::ingame_scene::ui {

namespace {
// Looked up on every use instead of being cached; without the game service it throws, since the
// screen has nothing to edit.
settings::SettingsController& Controller() {
    auto* game = plinth::services::ServiceManager::Get<TesselGameService>();
    if (!game) throw engine::InvalidOperationError("the settings screen needs the game service");
    return game->settings();
}

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}
}  // namespace

void SettingsPopup::Describe(engine::Fields& f) {
    Popup::Describe(f);
    f.Required("musicDown", musicDown);
    f.Required("musicUp", musicUp);
    f.Required("musicValue", musicValue);
    f.Required("effectsDown", effectsDown);
    f.Required("effectsUp", effectsUp);
    f.Required("effectsValue", effectsValue);
    f.Required("vibrationButton", vibrationButton);
    f.Required("vibrationValue", vibrationValue);
    f.Required("paletteButton", paletteButton);
    f.Required("paletteValue", paletteValue);
}

void SettingsPopup::Verify() {
    if (!musicDown || !musicUp || !musicValue || !effectsDown || !effectsUp || !effectsValue ||
        !vibrationButton || !vibrationValue || !paletteButton || !paletteValue)
        throw engine::InvalidOperationError("the settings screen '" + sceneObject().name() +
                                            "' is missing one of its buttons or value texts");
}

float SettingsPopup::Stepped(float volume, int steps) {
    // Counting in whole tenths keeps float error from piling up over many presses and snaps odd
    // values to the grid: 0.74 with one step up becomes 7 + 1 = 8 tenths, so 0.8.
    const float tenths = std::round(volume / kVolumeStep) + static_cast<float>(steps);
    // The clamp works on tenths, 0 to 10, before scaling back: a step up from 1.0 gives 11, held
    // to 10, and returns 1.0 again.
    return std::clamp(tenths, 0.f, 1.f / kVolumeStep) * kVolumeStep;
}

template <class Edit>
void SettingsPopup::Change(Edit edit) {
    settings::SettingsController& controller = Controller();
    // A copy, so the edit touches nothing shared until the controller receives the complete new
    // settings.
    settings::GameSettings next = controller.current();
    edit(next);
    controller.Change(next);
    Show(next);
}

void SettingsPopup::OnInit() {
    musicDown->onClick().AddListener(
        this, [this] { Change([](auto& s) { s.musicVolume = Stepped(s.musicVolume, -1); }); });
    musicUp->onClick().AddListener(
        this, [this] { Change([](auto& s) { s.musicVolume = Stepped(s.musicVolume, 1); }); });
    effectsDown->onClick().AddListener(
        this, [this] { Change([](auto& s) { s.effectsVolume = Stepped(s.effectsVolume, -1); }); });
    effectsUp->onClick().AddListener(
        this, [this] { Change([](auto& s) { s.effectsVolume = Stepped(s.effectsVolume, 1); }); });
    vibrationButton->onClick().AddListener(
        this, [this] { Change([](auto& s) { s.vibration = !s.vibration; }); });
    paletteButton->onClick().AddListener(
        this, [this] { Change([](auto& s) { s.colourBlindPalette = !s.colourBlindPalette; }); });
    // Fills the texts once at opening; after that only Change redraws them.
    Show(Controller().current());
}

void SettingsPopup::Show(const settings::GameSettings& s) {
    // Rounds instead of cutting off, so a product just under a whole number, such as 69.99999,
    // still reads 70%.
    auto percent = [](float v) {
        return engine::Format("{0}%", static_cast<int>(std::lround(v * 100)));
    };
    musicValue->SetText(percent(s.musicVolume));
    effectsValue->SetText(percent(s.effectsVolume));
    vibrationValue->SetText(OnOff(s.vibration));
    paletteValue->SetText(OnOff(s.colourBlindPalette));
}

}  // namespace corvant::tessel::ingame_scene::ui
