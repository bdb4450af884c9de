// BasicHyperCasualSaveService<TSave, TSaveReadonly>: a save service whose document carries the
// high score and coin balance, serving the metagame service as its save manager. Each report
// updates the live document and writes it whole.
#pragma once

#include <type_traits>

#include "framework/hypercasual/services/save/hyper_casual_save_serializable_data.h"
#include "framework/hypercasual/services/save/i_hyper_casual_save_manager.h"
#include "framework/services/save/simple_game_save_service.h"

namespace corvant::plinth::hypercasual::services::save {

template <class TSave, class TSaveReadonly>
class BasicHyperCasualSaveService : public plinth::services::save::SimpleGameSaveService<TSave>,
                                    public IHyperCasualSaveManager<TSaveReadonly> {
    static_assert(std::is_base_of_v<HyperCasualSaveSerializableData, TSave>);

  public:
    void OnNewHighScore(int32_t highScore) override {
        this->data.HighScore = highScore;
        this->Save();
    }
    void OnCoinsUpdated(int32_t coinsBalance) override {
        this->data.Coins = coinsBalance;
        this->Save();
    }
};

}  // namespace corvant::plinth::hypercasual::services::save
