/*
 * Adds price and picture to the base item's fields, both optional, and after the base checks
 * rejects a negative price; a price of 0 passes.
 */
#include "game/store/unlockables/tessel_unlockable_asset.h"

#include "engine/core/errors.h"

namespace corvant::tessel::store::unlockables {

void TesselUnlockableAsset::Describe(engine::Fields& f) {
    UnlockableItemAsset::Describe(f);
    f("cost", cost);
    f("storeSprite", storeSprite);
}

void TesselUnlockableAsset::Validate() {
    UnlockableItemAsset::Validate();
    if (cost < 0) throw engine::Error("cost must not be negative, not " + std::to_string(cost));
}

}  // namespace corvant::tessel::store::unlockables
