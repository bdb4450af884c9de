// TesselUnlockableAsset: a store item of this game: its price (default 10) and the picture the
// store shows for it.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"
#include "framework/services/stores/unlockables/unlockable_item_asset.h"
#include "game/store/i_tessel_store_wallet.h"

namespace corvant::tessel::store::unlockables {

class TesselUnlockable;

class TesselUnlockableAsset : public plinth::services::stores::unlockables::UnlockableItemAsset<
                                  TesselUnlockable, TesselUnlockableAsset, ITesselStoreWallet> {
  public:
    int32_t Cost() const { return cost; }
    const engine::SpriteRef& StoreSprite() const { return storeSprite; }

    void Describe(engine::Fields& f) override;
    // A negative price would pay the buyer.
    void Validate() override;

    int32_t cost = 10;
    engine::SpriteRef storeSprite;
};

}  // namespace corvant::tessel::store::unlockables
