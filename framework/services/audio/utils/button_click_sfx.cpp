#include "framework/services/audio/utils/button_click_sfx.h"

#include "engine/core/requirements.h"
#include "engine/ui/button.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::audio::utils {

void ButtonClickSfx::Start() {
    audioService_ = ServiceManager::Get<AudioService>();
    engine::RequireSibling<engine::Button>(*this).onClick().AddListener(this,
                                                                        [this] { PlaySound(); });
}

void ButtonClickSfx::PlaySound() {
    if (!audioService_) audioService_ = &ServiceManager::Require<AudioService>(*this);
    audioService_->SoundEffectTriggered(soundId);
}

}  // namespace corvant::plinth::services::audio::utils

void OKButtonClickSfx::Start() {
    // This replaces any id read from the fields or set earlier, so setSoundId only lasts when
    // called after Start.
    soundId = "ui-button-negative-click";
    ButtonClickSfx::Start();
}
