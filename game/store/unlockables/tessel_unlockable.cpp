/*
 * Connects a store item to its wallet: CanUnlock and Unlock fetch the metagame service through
 * Wallet and hand it to CanUnlockWith and UnlockWith.
 */
#include "game/store/unlockables/tessel_unlockable.h"

#include "engine/core/errors.h"
#include "framework/services/service_manager.h"
#include "game/metagame/tessel_metagame_service.h"

namespace corvant::tessel::store::unlockables {

TesselUnlockable::TesselUnlockable(const TesselUnlockableAsset& asset, bool unlocked)
    : UnlockableItem(asset, unlocked),
      metagameService_(plinth::services::ServiceManager::Get<metagame::TesselMetagameService>()) {}

ITesselStoreWallet& TesselUnlockable::Wallet() {
    metagame::TesselMetagameService* meta = metagameService_.Get();
    // The constructor accepts a missing service, so an item can be created without one and fails
    // only when its price is checked or paid.
    if (!meta)
        throw engine::InvalidOperationError("store item " + Id() +
                                            " has no metagame service to pay with");
    return *meta;
}

bool TesselUnlockable::CanUnlock() {
    return CanUnlockWith(Wallet());
}

void TesselUnlockable::Unlock() {
    UnlockWith(Wallet());
}

}  // namespace corvant::tessel::store::unlockables
