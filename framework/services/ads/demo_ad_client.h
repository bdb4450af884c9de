// DemoAdClient: an offline stand-in for a rewarded-video ad network, so that the ad flow can be
// played and tested with no network. After Initialize, each placement becomes ready after
// `readyDelay` seconds; Show puts a placeholder "video" over the screen (the overlay template,
// with a countdown) for `videoSeconds`, then reports `result` and gets the placement ready again.
// Showing a placement that is not ready reports an error and a failed show in the next frame.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/ref.h"
#include "engine/core/routines.h"
#include "framework/services/ads/ad_client.h"

namespace corvant::plinth::services::ads {

class DemoAdOverlay;

class DemoAdClient : public AdClient {
  public:
    std::vector<std::string> placements{"video"};
    float readyDelay = 1;
    float videoSeconds = 3;
    // What a shown ad ends with (a designer's way to try the other outcomes).
    ShowResult result = ShowResult::Finished;
    engine::TemplateRef overlayPrototype;

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId) override;
    std::string_view NetworkName() const override { return "offline-demo"; }

    bool isShowing() const { return showing_ >= 0; }
    DemoAdOverlay* overlay() const { return overlay_.Get(); }

    void Describe(engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Placement {
        std::string id;
        bool ready = false;
        engine::RoutineHandle loading;
    };
    Placement* Find(std::string_view id);
    const Placement* Find(std::string_view id) const;
    void Load(Placement& placement);
    void FinishShow();

    bool initialized_ = false;
    std::vector<Placement> state_;
    int showing_ = -1;  // index of the placement on screen
    float secondsLeft_ = 0;
    engine::Ref<DemoAdOverlay> overlay_;
};

}  // namespace corvant::plinth::services::ads
