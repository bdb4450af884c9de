// TesselStoreDatabase: the skins on sale, in the order the store shows them.
#pragma once

#include "framework/services/stores/store_database.h"
#include "game/store/unlockables/tessel_unlockable.h"

namespace corvant::tessel::store {

class TesselStoreDatabase
    : public plinth::services::stores::StoreDatabase<
          unlockables::TesselUnlockable, unlockables::TesselUnlockableAsset, ITesselStoreWallet> {
  protected:
    // Every entry of this game's store is a skin.
    std::shared_ptr<unlockables::TesselUnlockableAsset> LoadUnlockable(
        engine::AssetDatabase& assets, const std::string& path) override;
};

}  // namespace corvant::tessel::store
