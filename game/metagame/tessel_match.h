// TesselMatch: the numbers of one match (pieces collected, score in whole metres, whether it set
// a new high score). The metagame service makes it and turns it into high score and currency
// when the player's death completes it.
#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "framework/hyper_casual/services/casual_matches/i_hyper_casual_match.h"

namespace corvant::tessel::metagame {

class TesselMatch : public plinth::hyper_casual::services::casual_matches::IHyperCasualMatch {
  public:
    using Parent = plinth::hyper_casual::services::casual_matches::IHyperCasualMatchParent;

    bool IsActive() const override { return isActive_; }
    int32_t GetScore() const override { return score_; }
    int32_t GetSoftCurrencyAmount() const override { return superOrbs_; }
    void Start(Parent& parent) override { parent_ = &parent; }
    void RegisterBeatHighScore() override { beatHighScore_ = true; }

    void RegisterCollectedOrbs(int32_t delta) { orbs_ += delta; }
    void RegisterCollectedSuperOrbs(int32_t delta) { superOrbs_ += delta; }
    // The score is the distance in cells, truncated toward zero (12.9 gives 12).
    void RegisterPlayerDistance(float distanceTravelled);
    int32_t GetCollectedOrbs() const { return orbs_; }
    // Reports the end to the parent that started the match.
    void OnPlayerDead();

    bool BeatHighScore() const { return beatHighScore_; }
    Parent* parent() const { return parent_.Get(); }

  private:
    bool isActive_ = false;
    int32_t orbs_ = 0;
    int32_t superOrbs_ = 0;
    int32_t score_ = 0;
    engine::Ref<Parent> parent_;
    bool beatHighScore_ = false;
};

}  // namespace corvant::tessel::metagame
