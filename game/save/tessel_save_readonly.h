// TesselSaveReadonly: a view of the live save document without a copy. The sections it hands out
// are the live objects: their users change them in place and then report the change.
#pragma once

#include "framework/hypercasual/services/save/i_hyper_casual_save_information.h"
#include "game/save/tessel_save_data.h"

namespace corvant::tessel::save {

class TesselSaveReadonly : public plinth::hypercasual::services::save::IHyperCasualSaveInformation {
  public:
    explicit TesselSaveReadonly(TesselSaveData& data) : data_(&data) {}

    int32_t HighScore() const override { return data_->HighScore; }
    int32_t Currency() const override { return data_->Coins; }
    quests::TesselQuestService::Data& QuestData() const { return data_->QuestData; }
    customization::CustomizationSaveData& CustomizationData() const {
        return data_->CustomizationData;
    }

  private:
    TesselSaveData* data_;
};

}  // namespace corvant::tessel::save
