// TesselStoreService: the game's skin store, paid from the metagame service's balance and saved
// in the save document's store section.
#pragma once

#include <string>

#include "framework/services/stores/store_service.h"
#include "game/store/tessel_store_database.h"
#include "game/store/tessel_store_state.h"
#include "game/store/unlockables/unlockable_skin.h"

namespace corvant::tessel::store {

class TesselStoreService : public plinth::services::stores::StoreService<
                               unlockables::TesselUnlockable, unlockables::TesselUnlockableAsset,
                               ITesselStoreWallet, TesselStoreState, TesselStoreDatabase> {
  public:
    // The first skin whose id is exactly `id`, or none.
    unlockables::UnlockableSkin* GetSkinById(const std::string& id) const;
};

}  // namespace corvant::tessel::store
