/*
 * Reads the settings asset and, on loading only, rejects a game identifier that is not all digits.
 */
#include "framework/services/ads/ads_settings.h"

#include <algorithm>
#include <cctype>

namespace corvant::plinth::services::ads {

void AdsSettings::Describe(engine::Fields& f) {
    if (f.Enter("gameId", true)) {
        f.Visit(gameId);
        // Emptiness is tested separately because all_of is true for an empty range.
        if (f.loading() &&
            (gameId.empty() || !std::all_of(gameId.begin(), gameId.end(), [](char c) {
                 return std::isdigit(static_cast<unsigned char>(c)) != 0;
             })))
            f.Fail("expected the game's identifier at the ad network, a string of digits");
        f.Leave();
    }
    f("offerRewardedVideo", offerRewardedVideo);
}

}  // namespace corvant::plinth::services::ads
