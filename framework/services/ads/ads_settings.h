// AdsSettings: the game's identifiers at the ad network, set by designers in an asset (there is
// no default in code).
//
//   { "gameId": "1000001" }
#pragma once

#include <string>

#include "engine/assets/asset_database.h"

namespace corvant::plinth::services::ads {

class AdsSettings : public engine::DataAsset {
  public:
    // A numeric string.
    std::string gameId;

    void Describe(engine::Fields& f) override;
};

}  // namespace corvant::plinth::services::ads
