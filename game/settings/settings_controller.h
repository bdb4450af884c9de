// SettingsController: reads the player's settings from the preferences store, applies them and
// stores every change at once. Applying sets the mixer's "MusicVolume" and "SFXVolume" to the
// designers' levels scaled by the chosen volumes (0 is silence), switches vibration, and wears or
// takes off the colour-blind-safe palette. Without a persistence service (tools, tests) the
// settings live only in memory.
#pragma once

#include "engine/core/ref.h"
#include "game/settings/game_settings.h"

namespace engine {
class AudioMixer;
}
namespace corvant::plinth::services::persistence {
class PersistenceService;
}

namespace corvant::tessel::settings {

class ColourPalette;

class SettingsController {
  public:
    static constexpr const char* kMusicParameter = "MusicVolume";
    static constexpr const char* kEffectsParameter = "SFXVolume";

    // Reads the stored settings (unreadable text is kept aside and the defaults are stored) and
    // applies them. Any of the three may be missing.
    SettingsController(plinth::services::persistence::PersistenceService* persistence,
                       engine::AudioMixer* mixer, ColourPalette* palette);

    const GameSettings& current() const { return current_; }
    // Stores `next` and applies it.
    void Change(const GameSettings& next);
    void Apply();

    // A volume from 0 to 1 as a level in decibels below `fullDecibels`; 0 is the mixer's silence.
    static float Decibels(float volume, float fullDecibels);

  private:
    engine::Ref<plinth::services::persistence::PersistenceService> persistence_;
    engine::AudioMixer* mixer_;
    ColourPalette* palette_;
    float fullMusic_ = 0;
    float fullEffects_ = 0;
    GameSettings current_;
};

}  // namespace corvant::tessel::settings
