// The game's sound ids; every one is a key of the sound table (assets/audio/sfx_db.json).
#pragma once

namespace corvant::tessel {

struct SoundIds {
    // The daily quest panel when a reward is collected.
    static constexpr const char* VictorySound = "ingame-victory";
    static constexpr const char* UiNegativeClick = "ui-button-negative-click";
    // A skin button selecting an owned skin.
    static constexpr const char* UiPositiveClick = "ui-button-positive-click";
    // A skin button buying a skin.
    static constexpr const char* StoreSkinBought = "store-skin-bought";
    // A skin button that cannot buy.
    static constexpr const char* InvalidActions = "ui-button-invalid-action";
};

}  // namespace corvant::tessel
