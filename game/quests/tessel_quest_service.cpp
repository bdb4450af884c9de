/*
 * Owns the daily quest and links it to the save. Prepare needs the save data to be available; from
 * then on Update drives the day check, and every ProgressUpdated reaches Questupdated, which hands
 * the quest section to the save service.
 */
#include "game/quests/tessel_quest_service.h"

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "game/save/tessel_save_service.h"

namespace corvant::tessel::quests {

void TesselQuestService::Verify() {
    // ProgressPercent divides by this number, and a target of 0 would count as finished with no
    // orbs.
    if (questConfigs_.RequiredOrbs < 1)
        throw engine::InvalidOperationError(engine::Format(
            "TesselQuestService: questConfigs.RequiredOrbs must be at least 1, not {0}",
            questConfigs_.RequiredOrbs));
    if (questConfigs_.Prize < 0)
        throw engine::InvalidOperationError(
            engine::Format("TesselQuestService: questConfigs.Prize must not be negative, not {0}",
                           questConfigs_.Prize));
}

void TesselQuestService::Update() {
    // Frames before Prepare have no quest to check.
    if (dailyQuest_) dailyQuest_->CheckQuestDay();
}

void TesselQuestService::Prepare(save::TesselSaveService& saveService) {
    saveService_ = &saveService;
    // The address is kept, so the quest section must stay in place while the quest lives.
    saveData_ = &saveService.GetReadonlySaveData().QuestData();
    dailyQuest_ = std::make_unique<TesselQuest>(saveData_->dailyQuest, questConfigs_);
    dailyQuest_->ProgressUpdated.Add(this, &TesselQuestService::Questupdated);
}

void TesselQuestService::Questupdated(TesselQuest&) {
    if (save::TesselSaveService* s = saveService_.Get()) s->OnQuestDataUpdated(*saveData_);
}

}  // namespace corvant::tessel::quests
