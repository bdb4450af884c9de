// SocialSettings: the game's identifier at the social network and what Share posts, set by
// designers in an asset (there is no default in code).
//
//   { "appID": 100000000000001, "shareLink": "...", "shareTitle": "...",
//     "shareDescription": "...", "sharePicture": "..." }
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/asset_database.h"

namespace corvant::plinth::services::social {

class SocialSettings : public engine::DataAsset {
  public:
    int64_t appID = 0;
    std::string shareLink;
    std::string shareTitle;
    std::string shareDescription;
    std::string sharePicture;

    void Describe(engine::Fields& f) override {
        f.Required("appID", appID);
        f.Required("shareLink", shareLink);
        f.Required("shareTitle", shareTitle);
        f.Required("shareDescription", shareDescription);
        f.Required("sharePicture", sharePicture);
    }
};

}  // namespace corvant::plinth::services::social
