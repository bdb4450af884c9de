// TesselSaveData: the whole save document, stored as one compact JSON object under the key
// "TesselSaveData". Members in the order they are written (base first): HighScore, Coins,
// QuestData, StoreData, CustomizationData.
#pragma once

#include "framework/hypercasual/services/save/hyper_casual_save_serializable_data.h"
#include "game/customization/customization_save_data.h"
#include "game/quests/tessel_quest_service.h"
#include "game/store/tessel_store_state.h"

namespace corvant::tessel::save {

class TesselSaveData : public plinth::hypercasual::services::save::HyperCasualSaveSerializableData {
  public:
    quests::TesselQuestService::Data QuestData;
    store::TesselStoreState StoreData;
    customization::CustomizationSaveData CustomizationData;

    void Describe(engine::Fields& f) {
        HyperCasualSaveSerializableData::Describe(f);
        f("QuestData", QuestData);
        f("StoreData", StoreData);
        f("CustomizationData", CustomizationData);
    }
};

}  // namespace corvant::tessel::save
