/*
 * Holds the player's settings and passes them on to the mixer, the vibration switch and the
 * palette. The constructor and Change both end in Apply, which writes everything again. Mixer,
 * persistence and palette may each be null; that part is then skipped.
 */
#include "game/settings/settings_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "framework/services/persistence/persistence_service.h"
#include "framework/utils/handhelds/vibration.h"
#include "game/settings/colour_palette.h"

namespace corvant::tessel::settings {

SettingsController::SettingsController(
    plinth::services::persistence::PersistenceService* persistence, engine::AudioMixer* mixer,
    ColourPalette* palette)
    : persistence_(persistence), mixer_(mixer), palette_(palette) {
    // The levels the designers gave the groups stand for full volume.
    if (mixer_) {
        // Read before Apply, which overwrites these same parameters.
        mixer_->GetFloat(kMusicParameter, fullMusic_);
        mixer_->GetFloat(kEffectsParameter, fullEffects_);
    }
    if (persistence_) {
        GameSettings defaults;
        current_ = persistence_->GetOrBuild<GameSettings>(GameSettings::kStorageKey, defaults);
    }
    Apply();
}

void SettingsController::Change(const GameSettings& next) {
    current_ = next;
    if (persistence_) persistence_->AlterAndSave(GameSettings::kStorageKey, current_);
    Apply();
}

void SettingsController::Apply() {
    if (mixer_) {
        mixer_->SetFloat(kMusicParameter, Decibels(current_.musicVolume, fullMusic_));
        mixer_->SetFloat(kEffectsParameter, Decibels(current_.effectsVolume, fullEffects_));
    }
    plinth::utils::handhelds::Vibration::SetEnabled(current_.vibration);
    if (palette_) palette_->Wear(current_.colourBlindPalette);
}

float SettingsController::Decibels(float volume, float fullDecibels) {
    // The negated test also catches NaN, which ends up silent like zero instead of reaching the
    // logarithm.
    if (!(volume > 0)) return engine::kSilentDecibels;
    // Half volume adds 20 * log10(0.5), about -6 dB, so a full level of -4 gives about -10.
    // Volumes above 1 count as 1.
    return std::max(engine::kSilentDecibels,
                    fullDecibels + 20.f * std::log10(std::min(volume, 1.f)));
}

}  // namespace corvant::tessel::settings
