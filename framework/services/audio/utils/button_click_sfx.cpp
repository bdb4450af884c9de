/*
 * Connects a button's click to a play request for the current sound id. Start must run first, as
 * it adds the click listener.
 */
#include "framework/services/audio/utils/button_click_sfx.h"

#include "engine/core/errors.h"
#include "engine/ui/button.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::audio::utils {

void ButtonClickSfx::Start() {
    audioService_ = ServiceManager::Get<AudioService>();
    auto* button = GetComponent<engine::Button>();
    if (!button)
        throw engine::InvalidOperationError("ButtonClickSfx on '" + sceneObject().name() +
                                            "' needs a Button");
    // The id is read at click time, so a change to soundId counts from the next click.
    button->onClick().AddListener(this, [this] { PlaySound(); });
}

void ButtonClickSfx::PlaySound() {
    if (!audioService_) audioService_ = ServiceManager::Get<AudioService>();
    if (!audioService_)
        throw engine::InvalidOperationError("ButtonClickSfx: the audio service is not running");
    audioService_->SoundEffectTriggered(soundId);
}

}  // namespace corvant::plinth::services::audio::utils

void OKButtonClickSfx::Start() {
    // This replaces any id read from the fields or set earlier, so setSoundId only lasts when
    // called after Start.
    soundId = "ui-button-negative-click";
    ButtonClickSfx::Start();
}
