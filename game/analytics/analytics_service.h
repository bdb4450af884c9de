// AnalyticsService: reports the start and the end of each match to the analytics client. When it
// starts it takes the client's object under its own, so the client lives as long as the service.
#pragma once

#include "engine/core/ref.h"
#include "framework/services/analytics/analytics_client.h"
#include "framework/services/service.h"

namespace corvant::tessel::metagame {
class TesselMatch;
}

namespace corvant::tessel::analytics {

class AnalyticsService : public plinth::services::Service {
  public:
    static constexpr const char* kProgression = "match";

    void Start() override;
    // A progression event "match" with status start.
    void OnMatchStart(metagame::TesselMatch& match);
    // A progression event "match" with status complete and the match's score in whole metres.
    void OnMatchOver(metagame::TesselMatch& match);

    plinth::services::analytics::AnalyticsClient* client() const { return client_.Get(); }

  protected:
    void OnSpawned() override {}

  private:
    plinth::services::analytics::AnalyticsClient* Client();
    engine::Ref<plinth::services::analytics::AnalyticsClient> client_;
    bool warned_ = false;
};

}  // namespace corvant::tessel::analytics
