// IHyperCasualSaveManager<TSaveInformation>: what the metagame service needs of a save service:
// the stored values to start from, and a place to report a new high score or balance.
#pragma once

#include <cstdint>

namespace corvant::plinth::hypercasual::services::save {

template <class TSaveInformation>
class IHyperCasualSaveManager {
  public:
    virtual ~IHyperCasualSaveManager() = default;
    virtual TSaveInformation GetReadonlySaveData() = 0;
    virtual void OnNewHighScore(int32_t highScore) = 0;
    virtual void OnCoinsUpdated(int32_t coinsBalance) = 0;
};

}  // namespace corvant::plinth::hypercasual::services::save
