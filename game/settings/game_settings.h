// GameSettings: the player's choices, kept in the preferences store under their own key beside
// the save document: music and effects volume (0 silent to 1 full), whether the device may
// vibrate, and whether the colour-blind-safe palette is worn.
#pragma once

#include "engine/assets/fields.h"

namespace corvant::tessel::settings {

struct GameSettings {
    static constexpr const char* kStorageKey = "tessel-settings";

    float musicVolume = 1;
    float effectsVolume = 1;
    bool vibration = true;
    bool colourBlindPalette = false;

    void Describe(engine::Fields& f) {
        f("musicVolume", musicVolume);
        f("effectsVolume", effectsVolume);
        f("vibration", vibration);
        f("colourBlindPalette", colourBlindPalette);
        if (f.loading() && !(musicVolume >= 0 && musicVolume <= 1))
            f.Fail("musicVolume must lie between 0 and 1");
        if (f.loading() && !(effectsVolume >= 0 && effectsVolume <= 1))
            f.Fail("effectsVolume must lie between 0 and 1");
    }
    bool operator==(const GameSettings&) const = default;
};

}  // namespace corvant::tessel::settings
