// UnlockableSkinAsset: a character skin on sale: the material the player's body wears with it,
// and the rest of the look the store picture shows: the body's mesh, a stretch of its size, and
// the colour of the trail it leaves (none when fully transparent, the default). Written as a data
// asset, for example
//   { "id": "3f0c…", "cost": 40, "autoUnlock": false, "storeSprite":
//   "sprite:store/pictures/coral.png", "playerMaterial": "asset:store/materials/coral.json",
//     "bodyMesh": "Sphere", "bodyScale": [1, 0.9, 1], "trailColor": "#FFE27AC0" }
#pragma once

#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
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
    engine::MeshId bodyMesh = engine::MeshId::Cylinder;
    // Multiplies the size the character's body has in its template.
    engine::Vec3 bodyScale{1, 1, 1};
    engine::Color trailColor{1, 1, 1, 0};
};

}  // namespace corvant::tessel::store::unlockables
