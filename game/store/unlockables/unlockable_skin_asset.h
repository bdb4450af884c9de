// UnlockableSkinAsset: a character skin on sale: the material the player's body wears with it.
// Written as a data asset, for example
//   { "id": "3f0c…", "cost": 40, "autoUnlock": false, "storeSprite":
//   "sprite:store/pictures/coral.png",
//     "playerMaterial": "asset:store/materials/coral.json" }
#pragma once

#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/render/material.h"
#include "game/store/unlockables/tessel_unlockable_asset.h"

namespace corvant::tessel::store::unlockables {

class UnlockableSkinAsset : public TesselUnlockableAsset {
  public:
    const std::shared_ptr<engine::Material>& PlayerMaterial() const {
        return playerMaterial.shared();
    }

    std::unique_ptr<TesselUnlockable> GenerateItem(bool unlocked) override;
    void Describe(engine::Fields& f) override;

    engine::AssetRef<engine::Material> playerMaterial;
};

}  // namespace corvant::tessel::store::unlockables
