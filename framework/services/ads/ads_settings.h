// AdsSettings: the game's identifiers at the ad network, set by designers in an asset (there is
// no default in code), and whether the ad buttons that designers placed are offered to the
// player at all (off unless the data or a demo switch turns it on).
//
//   { "gameId": "1000001", "offerRewardedVideo": false }
#pragma once

#include <string>

#include "engine/assets/asset_database.h"

namespace corvant::plinth::services::ads {

class AdsSettings : public engine::DataAsset {
  public:
    // A numeric string.
    std::string gameId;
    bool offerRewardedVideo = false;

    void Describe(engine::Fields& f) override;
};

}  // namespace corvant::plinth::services::ads
