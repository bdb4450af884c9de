/*
 * Start resolves the ad client, sets up the button, then subscribes and initializes, and the
 * client answers through the listener methods. A button press runs ShowRewardedVideo, which starts
 * an analytics timer under the placement's name and asks the client to show. OnAdDidFinish stops
 * the timer of the placement it is given and reports failed and finished shows. OnApplicationPause
 * pauses and resumes the same timer, so time spent outside the application is not counted as
 * watched.
 */
#include "framework/services/ads/ads_controller.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/services/analytics/analytics_client.h"

namespace corvant::plinth::services::ads {

using analytics::AnalyticsClient;

void AdsController::Describe(engine::Fields& f) {
    f.Required("settings", settings);
    f("myButton", myButton);
    f("myPlacementId", myPlacementId);
    f("client", client);
    f("hideUntilReady", hideUntilReady);
}

// Returns a reference, so the fallback for missing settings is a static string that outlives the
// call.
const std::string& AdsController::gameId() const {
    static const std::string none;
    return settings ? settings->gameId : none;
}

// Keeps what it finds in `client`, so the scene search runs again only while no client is known.
AdClient* AdsController::Client() {
    if (!client) client = GetComponent<AdClient>();
    if (!client) client = sceneObject().engine().FindObjectOfType<AdClient>();
    return client.Get();
}

void AdsController::Start() {
    AdClient* ads = Client();
    if (engine::Button* button = myButton.Get()) {
        // Done before the checks below, so that the button gets its not-ready state even when
        // Start returns early.
        ShowButton(ads && ads->IsReady(myPlacementId));
        button->onClick().AddListener(this, [this] { ShowRewardedVideo(); });
    }
    if (!ads) {
        engine::Log::Error("AdsController on '{0}': no ad client in the scene",
                           sceneObject().name());
        return;
    }
    if (!settings) {
        engine::Log::Error("AdsController on '{0}': no ad settings (settings)",
                           sceneObject().name());
        return;
    }
    // Subscribe first: a client may notify from inside Initialize, as DemoAdClient does for a
    // malformed identifier.
    ads->AddListener(*this);
    ads->Initialize(gameId(), false);
}

void AdsController::OnDestroy() {
    // Reads the stored reference instead of calling Client(), so that destruction never starts a
    // scene search.
    if (AdClient* ads = client.Get()) ads->RemoveListener(*this);
}

void AdsController::ShowRewardedVideo() {
    AdClient* ads = Client();
    if (!ads) return;
    // The timer starts first, so that a client that answers inside Show is timed correctly too.
    if (AnalyticsClient* a = AnalyticsClient::Current()) a->StartTimer(myPlacementId);
    ads->Show(myPlacementId);
}

void AdsController::OnAdReady(std::string_view placementId) {
    // The client notifies about each of its placements, and this button stands for one.
    if (placementId != myPlacementId) return;
    ShowButton(true);
}

void AdsController::ShowButton(bool ready) {
    engine::Button* button = myButton.Get();
    if (!button) return;
    button->SetInteractable(ready);
    // Without `hideUntilReady` the object's active state is left alone. With it, a ready placement
    // whose settings have offerRewardedVideo false gives a button that is interactable but hidden.
    if (hideUntilReady)
        button->sceneObject().SetActive(ready && settings && settings->offerRewardedVideo);
}

void AdsController::OnAdDidError(std::string_view) {}
void AdsController::OnAdDidStart(std::string_view) {}

void AdsController::OnAdDidFinish(std::string_view placementId, ShowResult result) {
    AnalyticsClient* a = AnalyticsClient::Current();
    // Stopped before the result is examined, because a skipped or failed show must also remove its
    // timer, though only a finished one reports the time.
    const int64_t watchedMs = a ? a->StopTimer(placementId) : 0;
    const std::string_view network = client ? client->NetworkName() : std::string_view("unknown");
    if (result == ShowResult::Failed) {
        engine::Log::Warning("The ad did not finish due to an error.");
        if (a)
            a->AddAdEvent(analytics::AdAction::FailedShow, analytics::AdType::RewardedVideo,
                          network, placementId, analytics::AdError::Unknown);
    } else if (result == ShowResult::Finished) {
        if (a)
            a->AddAdEvent(analytics::AdAction::RewardReceived, analytics::AdType::RewardedVideo,
                          network, placementId, watchedMs);
    }
}

void AdsController::OnApplicationPause(bool paused) {
    AnalyticsClient* a = AnalyticsClient::Current();
    // With no show being timed the calls below find no timer and do nothing.
    if (!a) return;
    if (paused)
        a->PauseTimer(myPlacementId);
    else
        a->ResumeTimer(myPlacementId);
}

}  // namespace corvant::plinth::services::ads
