// TesselQuestService: builds the daily quest over the save document's quest section at start-up,
// checks the local date every frame, and saves the document on every change of progress.
#pragma once

#include <memory>

#include "engine/assets/fields.h"
#include "engine/core/ref.h"
#include "framework/services/service.h"
#include "game/quests/tessel_quest.h"

namespace corvant::tessel::save {
class TesselSaveService;
}

namespace corvant::tessel::quests {

class TesselQuestService : public plinth::services::Service {
  public:
    // The save document's quest section.
    struct Data {
        TesselQuest::Data dailyQuest;
        void Describe(engine::Fields& f) { f("dailyQuest", dailyQuest); }
    };

    void Describe(engine::Fields& f) override { f("questConfigs", questConfigs_); }
    // Rejects settings that make no quest (a target below 1, a negative prize).
    void Verify() override;
    void Update() override;

    // Takes the live quest section of the loaded document and builds the daily quest on it.
    void Prepare(save::TesselSaveService& saveService);
    // Saves the whole document.
    void Questupdated(TesselQuest& quest);

    // None until Prepare.
    TesselQuest* DailyQuest() const { return dailyQuest_.get(); }
    const TesselQuest::Config& questConfigs() const { return questConfigs_; }

  protected:
    void OnSpawned() override {}

  private:
    engine::Ref<save::TesselSaveService> saveService_;
    Data* saveData_ = nullptr;
    std::unique_ptr<TesselQuest> dailyQuest_;
    TesselQuest::Config questConfigs_;
};

}  // namespace corvant::tessel::quests
