#include "game/save/tessel_save_service.h"

#include "framework/timers/local_clock.h"

namespace corvant::tessel::save {

void TesselSaveService::Describe(engine::Fields& f) {
    BasicHyperCasualSaveService::Describe(f);
    f("debugHighScoreToSave", debugHighScoreToSave);
}

TesselSaveData& TesselSaveService::DefaultData() {
    // Stamps the kept default document itself and returns a reference to it, so each call moves
    // the quest date to the current local day.
    defaultData.QuestData.dailyQuest.questDate.SetValue(plinth::timers::LocalToday());
    return defaultData;
}

// Sections are normally the live ones; a copy handed in replaces the document's.
void TesselSaveService::OnQuestDataUpdated(quests::TesselQuestService::Data& section) {
    if (&section != &data.QuestData) data.QuestData = section;
    Save();
}

void TesselSaveService::OnCustomizationDataUpdated(customization::CustomizationSaveData& saveData) {
    if (&saveData != &data.CustomizationData) data.CustomizationData = saveData;
    Save();
}

void TesselSaveService::SaveData(store::TesselStoreState& section) {
    if (&section != &data.StoreData) data.StoreData = section;
    Save();
    Sync();  // a purchase is durable before the store shows it bought
}

}  // namespace corvant::tessel::save
