// AdsController: shows the rewarded video of one placement and reports how it went to analytics.
// When it starts it wires its button (interactive only while the placement is ready), listens to
// the ad client and initializes it with the game's identifier from the settings asset. The ad
// client is the one set in `client`, else one on its own object, else the first in the scene;
// analytics is the current analytics client. No game state depends on what the ad does. With
// `hideUntilReady` the button is hidden, not only inactive, until the placement is ready, and for
// good while the settings do not offer rewarded videos.
#pragma once

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "framework/services/ads/ad_client.h"
#include "framework/services/ads/ads_settings.h"

namespace corvant::plinth::services::ads {

class AdsController : public engine::Component, public IAdListener {
  public:
    engine::AssetRef<AdsSettings> settings;
    engine::Ref<engine::Button> myButton;
    std::string myPlacementId = "video";
    engine::Ref<AdClient> client;
    bool hideUntilReady = false;

    const std::string& gameId() const;

    void ShowRewardedVideo();

    void OnAdReady(std::string_view placementId) override;
    void OnAdDidError(std::string_view message) override;
    void OnAdDidStart(std::string_view placementId) override;
    void OnAdDidFinish(std::string_view placementId, ShowResult result) override;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    AdClient* Client();
    void ShowButton(bool ready);
};

}  // namespace corvant::plinth::services::ads
