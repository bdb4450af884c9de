// IHyperCasualMatch: one match as the metagame service sees it: its score, the currency it pays
// out at its end, the parent it reports completion to, and the mark of a new high score.
#pragma once

#include <cstdint>

#include "framework/hyper_casual/services/casual_matches/i_hyper_casual_match_parent.h"

namespace corvant::plinth::hyper_casual::services::casual_matches {

class IHyperCasualMatch {
  public:
    virtual ~IHyperCasualMatch() = default;
    virtual bool IsActive() const = 0;
    virtual int32_t GetScore() const = 0;
    virtual int32_t GetSoftCurrencyAmount() const = 0;
    virtual void Start(IHyperCasualMatchParent& parent) = 0;
    virtual void RegisterBeatHighScore() = 0;
};

}  // namespace corvant::plinth::hyper_casual::services::casual_matches
