/*
 * Loads each store item's path as a skin asset and hands it back through the general unlockable
 * type.
 */
#include "game/store/tessel_store_database.h"

#include "game/store/unlockables/unlockable_skin_asset.h"

namespace corvant::tessel::store {

std::shared_ptr<unlockables::TesselUnlockableAsset> TesselStoreDatabase::LoadUnlockable(
    engine::AssetDatabase& assets, const std::string& path) {
    return assets.Load<unlockables::UnlockableSkinAsset>(path);
}

}  // namespace corvant::tessel::store
