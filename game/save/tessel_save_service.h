// TesselSaveService: the game's save service over TesselSaveData. It hands the document's
// sections to the quest, store and customization services and writes the whole document
// whenever one of them, or the metagame's save glue, reports a change.
#pragma once

#include "framework/hypercasual/services/save/basic_hyper_casual_save_service.h"
#include "framework/services/stores/saver.h"
#include "game/save/tessel_save_data.h"
#include "game/save/tessel_save_readonly.h"

namespace corvant::tessel::save {

class TesselSaveService
    : public plinth::hypercasual::services::save::BasicHyperCasualSaveService<TesselSaveData,
                                                                              TesselSaveReadonly>,
      public plinth::services::stores::ISaver<store::TesselStoreState> {
  public:
    void Describe(engine::Fields& f) override;

    TesselSaveReadonly GetReadonlySaveData() override { return TesselSaveReadonly(data); }
    // The designer's default document, its quest dated today.
    TesselSaveData& DefaultData() override;

    void OnQuestDataUpdated(quests::TesselQuestService::Data& section);
    void OnCustomizationDataUpdated(customization::CustomizationSaveData& saveData);
    store::TesselStoreState& GetData() override { return data.StoreData; }
    void SaveData(store::TesselStoreState& section) override;

    // Developer actions.
    void DebugSaveNewHighScore() { OnNewHighScore(debugHighScoreToSave); }
    void DebugResetData() { ResetData(); }

  private:
    int32_t debugHighScoreToSave = 50;
};

}  // namespace corvant::tessel::save
