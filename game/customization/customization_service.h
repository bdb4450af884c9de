// CustomizationService: remembers which skin the player wears and announces every change, so the
// player's body can put on the skin's material. A stored skin id that names no skin of the store
// (a skin removed from the data) falls back to the default skin, with a warning.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "framework/services/service.h"
#include "game/customization/customization_save_data.h"
#include "game/store/unlockables/unlockable_skin.h"

namespace corvant::tessel::store {
class TesselStoreService;
}
namespace corvant::tessel::save {
class TesselSaveService;
}

namespace corvant::tessel::customization {

class CustomizationService : public plinth::services::Service {
  public:
    using SaveData = CustomizationSaveData;
    using UnlockableSkin = store::unlockables::UnlockableSkin;

    engine::Event<UnlockableSkin&> ActiveSkinChanged;

    void Describe(engine::Fields& f) override { f.Required("defaultSkin", defaultSkin); }

    // Takes the document's live section and wears the stored skin (or the default), which stores
    // its id and writes the document.
    void Prepare(store::TesselStoreService& storeService, save::TesselSaveService& saveService);

    UnlockableSkin* ActiveSkin() const { return activeSkin_; }
    // Wears `skin` unless it is already worn.
    void SetActiveSkin(UnlockableSkin& skin);
    void SetSkin(UnlockableSkin& skin);

    engine::AssetRef<store::unlockables::UnlockableSkinAsset> defaultSkin;

  protected:
    void OnSpawned() override {}

  private:
    engine::Ref<store::TesselStoreService> storeService_;
    engine::Ref<save::TesselSaveService> saveService_;
    SaveData* saveData_ = nullptr;
    UnlockableSkin* activeSkin_ = nullptr;  // owned by the store service, which lives as long
};

}  // namespace corvant::tessel::customization
