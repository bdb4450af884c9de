// The game's flag ids.
#pragma once

namespace corvant::tessel {

struct FlagIds {
    // A menu is open; only designer-placed flag components name it.
    static constexpr const char* UiMenuOpen = "ui-menu-open";
    // The store screen, while it opens and until it starts closing.
    static constexpr const char* UiStoreOpen = "ui-store-open";
    // The store screen, from the start of its opening until it is open.
    static constexpr const char* UiStoreOpenAnimating = "ui-store-open-animating";
    // The daily quest panel, during its collect sequence.
    static constexpr const char* CollectingQuest = "quest-collecting";
    // The in-game scene, from the start request of a match until the character's death.
    static constexpr const char* GameIsInMatch = "game-is-in-match";
    // The pause screen is shown (game time stands still); only designer-placed flag components
    // name it.
    static constexpr const char* GamePaused = "game-paused";
    // The first match of this application run has been requested; never lowered.
    static constexpr const char* GameMadeFirstRun = "game-made-first-run";
};

}  // namespace corvant::tessel
