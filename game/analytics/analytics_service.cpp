/*
 * Turns match events into progression events on one client found in the scene. Start and both
 * handlers go through Client, which adopts and keeps the client on first success, so a handler may
 * run before Start. While no client is found, events are dropped, not queued.
 */
#include "game/analytics/analytics_service.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/metagame/tessel_match.h"

namespace corvant::tessel::analytics {

using plinth::services::analytics::AnalyticsClient;
using plinth::services::analytics::ProgressionStatus;

void AnalyticsService::Start() {
    Client();
}

AnalyticsClient* AnalyticsService::Client() {
    if (client_) return client_.Get();
    AnalyticsClient* found = sceneObject().engine().FindObjectOfType<AnalyticsClient>(true);
    if (!found) {
        // Only the warning is limited to once; the search repeats on each call, so a client that
        // appears later is still adopted.
        if (warned_) return nullptr;
        warned_ = true;
        engine::Log::Warning(
            "AnalyticsService: no analytics client in the scene; matches are not reported");
        return nullptr;
    }
    found->sceneObject().SetParent(&sceneObject(), true);
    found->Initialize();
    // Stored last, so if Initialize throws, a later call searches and initializes again.
    client_ = found;
    return found;
}

void AnalyticsService::OnMatchStart(metagame::TesselMatch&) {
    if (AnalyticsClient* c = Client())
        c->AddProgressionEvent(ProgressionStatus::Start, kProgression);
}

void AnalyticsService::OnMatchOver(metagame::TesselMatch& match) {
    if (AnalyticsClient* c = Client())
        c->AddProgressionEvent(ProgressionStatus::Complete, kProgression, match.GetScore());
}

}  // namespace corvant::tessel::analytics
