/*
 * Builds a store item from a skin's data and reads that data's fields; the item keeps a pointer to
 * this asset, so the asset must outlive it.
 */
#include "game/store/unlockables/unlockable_skin_asset.h"

#include "engine/assets/fields.h"
#include "game/store/unlockables/unlockable_skin.h"

namespace corvant::tessel::store::unlockables {

std::unique_ptr<TesselUnlockable> UnlockableSkinAsset::GenerateItem(bool unlocked) {
    return std::make_unique<UnlockableSkin>(*this, unlocked);
}

void UnlockableSkinAsset::Describe(engine::Fields& f) {
    TesselUnlockableAsset::Describe(f);
    f.Required("playerMaterial", playerMaterial);
    f("bodyMesh", bodyMesh);
    if (f.Enter("bodyScale", false)) {
        f.Visit(bodyScale);
        // Checked on loading alone: [1, 0, 1] fails on y, since one axis at 0 or below is enough.
        if (f.loading() && (bodyScale.x <= 0 || bodyScale.y <= 0 || bodyScale.z <= 0))
            f.Fail("expected a stretch above 0 on every axis");
        f.Leave();
    }
    f("trailColor", trailColor);
}

}  // namespace corvant::tessel::store::unlockables
