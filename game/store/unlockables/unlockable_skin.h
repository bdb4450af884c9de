// UnlockableSkin: a character skin in the store; wearing it gives the player's body its material.
#pragma once

#include "game/store/unlockables/tessel_unlockable.h"
#include "game/store/unlockables/unlockable_skin_asset.h"

namespace corvant::tessel::store::unlockables {

class UnlockableSkin : public TesselUnlockable {
  public:
    UnlockableSkin(const UnlockableSkinAsset& asset, bool unlocked)
        : TesselUnlockable(asset, unlocked), skinAsset_(&asset) {}

    const UnlockableSkinAsset& skinAsset() const { return *skinAsset_; }
    const std::shared_ptr<engine::Material>& Material() const {
        return skinAsset_->PlayerMaterial();
    }

  private:
    const UnlockableSkinAsset* skinAsset_;
};

}  // namespace corvant::tessel::store::unlockables
