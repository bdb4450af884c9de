/*
 * Finds a skin by walking the store's unlockables in order, passing over entries that are not
 * skins.
 */
#include "game/store/tessel_store_service.h"

namespace corvant::tessel::store {

unlockables::UnlockableSkin* TesselStoreService::GetSkinById(const std::string& id) const {
    for (const auto& item : AllUnlockables())
        if (auto* skin = dynamic_cast<unlockables::UnlockableSkin*>(item.get()))
            if (skin->Id() == id) return skin;
    return nullptr;
}

}  // namespace corvant::tessel::store
