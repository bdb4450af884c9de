/*
 * Keeps the worn skin, the save section and the listeners in step. Prepare must come first,
 * because it supplies the save section that SetSkin writes to; after that, each change goes
 * through SetSkin.
 */
#include "game/customization/customization_service.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/save/tessel_save_service.h"
#include "game/store/tessel_store_service.h"

namespace corvant::tessel::customization {

void CustomizationService::Prepare(store::TesselStoreService& storeService,
                                   save::TesselSaveService& saveService) {
    storeService_ = &storeService;
    saveService_ = &saveService;
    saveData_ = &saveService.GetReadonlySaveData().CustomizationData();
    if (!defaultSkin)
        throw engine::InvalidOperationError("CustomizationService has no defaultSkin");

    // The default is looked up by id so that the skin worn is the one the store returns, as with a
    // stored id.
    UnlockableSkin* fallback = storeService.GetSkinById(defaultSkin->Id());
    if (!fallback)
        throw engine::InvalidOperationError("the default skin " + defaultSkin.path() + " (" +
                                            defaultSkin->Id() + ") is not in the store's database");
    const std::string& stored = saveData_->activeSkinId;
    UnlockableSkin* skin = stored.empty() ? fallback : storeService.GetSkinById(stored);
    if (!skin) {
        engine::Log::Warning("Stored skin {0} is not in the store; wearing the default skin {1}",
                             stored, fallback->Id());
        skin = fallback;
    }
    // Called directly, so a repeated Prepare stores and announces the skin even when it is already
    // worn.
    SetSkin(*skin);
}

void CustomizationService::SetActiveSkin(UnlockableSkin& skin) {
    if (&skin != activeSkin_) SetSkin(skin);
}

void CustomizationService::SetSkin(UnlockableSkin& skin) {
    saveData_->activeSkinId = skin.Id();
    if (save::TesselSaveService* s = saveService_.Get()) s->OnCustomizationDataUpdated(*saveData_);
    // Set before the event, so a listener that asks ActiveSkin gets the new skin.
    activeSkin_ = &skin;
    ActiveSkinChanged(skin);
}

}  // namespace corvant::tessel::customization
