/*
 * Adds the required player material to the item's fields and creates the skin, which keeps a
 * pointer to this asset, so the asset must outlive it.
 */
#include "game/store/unlockables/unlockable_skin_asset.h"

#include "game/store/unlockables/unlockable_skin.h"

namespace corvant::tessel::store::unlockables {

std::unique_ptr<TesselUnlockable> UnlockableSkinAsset::GenerateItem(bool unlocked) {
    return std::make_unique<UnlockableSkin>(*this, unlocked);
}

void UnlockableSkinAsset::Describe(engine::Fields& f) {
    TesselUnlockableAsset::Describe(f);
    f.Required("playerMaterial", playerMaterial);
}

}  // namespace corvant::tessel::store::unlockables
