// TesselMetagameService: the game's metagame service over the save's read-only view and the
// match record; it is also the wallet the store spends from.
#pragma once

#include <memory>

#include "framework/hyper_casual/services/casual_matches/hyper_casual_metagame_service.h"
#include "game/metagame/tessel_match.h"
#include "game/save/tessel_save_readonly.h"
#include "game/store/i_tessel_store_wallet.h"

namespace corvant::tessel::metagame {

class TesselMetagameService
    : public plinth::hyper_casual::services::casual_matches::HyperCasualMetagameService<
          save::TesselSaveReadonly, TesselMatch>,
      public store::ITesselStoreWallet {
    using Base = plinth::hyper_casual::services::casual_matches::HyperCasualMetagameService<
        save::TesselSaveReadonly, TesselMatch>;

  public:
    int32_t Currency() const override { return Base::Currency(); }
    void SpendCurrency(int32_t amount) override { Base::SpendCurrency(amount); }

  protected:
    std::shared_ptr<TesselMatch> BuildNewMatch() override {
        return std::make_shared<TesselMatch>();
    }
};

}  // namespace corvant::tessel::metagame
