// TesselUnlockable: a store item bought with the metagame service's balance: it can be unlocked
// when the balance is at least its price, and unlocking takes the price from the balance.
#pragma once

#include "engine/core/ref.h"
#include "framework/services/stores/unlockables/unlockable_item.h"
#include "game/store/unlockables/tessel_unlockable_asset.h"

namespace corvant::tessel::metagame {
class TesselMetagameService;
}

namespace corvant::tessel::store::unlockables {

class TesselUnlockable : public plinth::services::stores::unlockables::UnlockableItem<
                             TesselUnlockable, TesselUnlockableAsset, ITesselStoreWallet> {
  public:
    // Takes the metagame service from the registry.
    TesselUnlockable(const TesselUnlockableAsset& asset, bool unlocked);

    int32_t Cost() const { return asset().Cost(); }
    const engine::SpriteRef& StoreSprite() const { return asset().StoreSprite(); }

    bool CanUnlockWith(ITesselStoreWallet& wallet) override { return wallet.Currency() >= Cost(); }
    // With the metagame service as the wallet.
    bool CanUnlock();
    void Unlock();

  protected:
    void ProcessUnlockWith(ITesselStoreWallet& wallet) override { wallet.SpendCurrency(Cost()); }

  private:
    ITesselStoreWallet& Wallet();

    engine::Ref<metagame::TesselMetagameService> metagameService_;
};

}  // namespace corvant::tessel::store::unlockables
