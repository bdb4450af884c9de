// The ad controller on the offline demo ad client, reporting to the local analytics client; the
// shipped ad templates and settings are used as they stand.
#include "framework/services/ads/ads_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/register_components.h"
#include "framework/services/ads/demo_ad_client.h"
#include "framework/services/ads/demo_ad_overlay.h"
#include "framework/services/analytics/local_analytics_client.h"

namespace {

using namespace corvant::plinth::services::ads;
using corvant::plinth::services::analytics::LocalAnalyticsClient;

// Wires up the controller as a running game would have it: analytics first and initialized, then
// the ad template, then a button handed to the controller before the first frame runs. The raw
// pointers refer to components on objects created through the engine, and the tests use them only
// while the fixture lives.
class AdsControllerTest : public ::testing::Test {
  protected:
    AdsControllerTest() : assets(TESSEL_SOURCE_ASSETS) {
        engine.SetFailFast(true);
        engine.SetAssets(&assets);
        corvant::plinth::RegisterFrameworkComponents(engine::ComponentRegistry::Global());
        analytics = engine.CreateObject("Analytics")->AddComponent<LocalAnalyticsClient>();
        analytics->Initialize();
        engine::SceneObject* ads = engine::Instantiate("ads/ads.template.json");
        client = ads->GetComponent<DemoAdClient>();
        controller = ads->GetComponent<AdsController>();
        button = engine.CreateObject("AdButton")->AddComponent<engine::Button>();
        controller->myButton = button;
    }
    // Steps whole frames of 1/60 s. Adding 0.5 rounds to the nearest frame, so a product that
    // lands just below a whole number does not lose one: 0.05 s gives 3 frames and 1.1 s gives 66.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) engine.Frame(1.f / 60);
    }
    nlohmann::json LastEvent() const {
        // With nothing recorded the result is a null JSON value, so comparing one of its fields
        // with a string fails the expectation instead of reading from an empty list.
        if (analytics->recentLines().empty()) return {};
        return nlohmann::json::parse(analytics->recentLines().back());
    }

    // Declared before the engine, so the sink exists while the engine is built and is destroyed
    // after it.
    engine::CapturingSink log;
    engine::Engine engine;
    engine::AssetDatabase assets;
    LocalAnalyticsClient* analytics = nullptr;
    DemoAdClient* client = nullptr;
    AdsController* controller = nullptr;
    engine::Button* button = nullptr;
};

TEST_F(AdsControllerTest, AWatchedAdShowsThePlaceholderAndReportsTheRewardWithItsDuration) {
    Seconds(0.1f);
    EXPECT_EQ(controller->gameId(), "1000001");
    EXPECT_TRUE(client->IsInitialized());
    EXPECT_FALSE(button->IsInteractable());  // not ready yet
    // Initialization is done within the first 0.1 s, but loading the ad takes longer, and the
    // button stays disabled until the load has finished.
    Seconds(1.f);
    EXPECT_TRUE(button->IsInteractable());

    button->Press();
    // The overlay is there as soon as the button is pressed, without a frame in between.
    ASSERT_NE(client->overlay(), nullptr);
    engine::Text* countdown = client->overlay()->countdown.Get();
    EXPECT_EQ(countdown->text(), "3");
    Seconds(1.5f);
    // Half of the 3 s ad is left, and the remaining 1.5 s are shown as 2.
    EXPECT_EQ(countdown->text(), "2");
    // Together with the 1.5 s before, this makes 3.1 s, just past the end of the ad.
    Seconds(1.6f);
    EXPECT_EQ(client->overlay(), nullptr);
    EXPECT_FALSE(client->isShowing());

    nlohmann::json event = LastEvent();
    EXPECT_EQ(event["event"], "ad");
    EXPECT_EQ(event["action"], "reward-received");
    EXPECT_EQ(event["type"], "rewarded-video");
    EXPECT_EQ(event["network"], "offline-demo");
    EXPECT_EQ(event["placement"], "video");
    // The tolerance of 40 ms is a little over two frames of 16.7 ms.
    EXPECT_NEAR(event["durationMs"].get<double>(), 3000, 40);
    EXPECT_FALSE(client->IsReady("video"));  // loading the next one
    Seconds(1.1f);
    EXPECT_TRUE(client->IsReady("video"));
}

// Shows one ad for each result on the same controller, so each round also depends on the client
// loading a new ad after the previous one.
TEST_F(AdsControllerTest, EachResultReportsWhatItShould) {
    struct Case {
        ShowResult result;
        const char* action;  // null: nothing reported
        bool warning;
    };
    for (const Case& c : {Case{ShowResult::Finished, "reward-received", false},
                          Case{ShowResult::Skipped, nullptr, false},
                          Case{ShowResult::Failed, "failed-show", true}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        client->result = c.result;
        // Covers initialization and loading in the first round, and only the reload in the later
        // ones.
        Seconds(1.1f);
        ASSERT_TRUE(client->IsReady("video"));
        // The event count and the cleared log are this round's baseline, so events and warnings of
        // earlier rounds are not counted.
        const std::size_t before = analytics->recentLines().size();
        log.Clear();
        controller->ShowRewardedVideo();
        Seconds(3.1f);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning,
                                      "The ad did not finish due to an error."),
                  c.warning ? 1u : 0u);
        // A skipped ad adds no line. The last event would still be the reward of the round before,
        // so the checks below must not run.
        if (!c.action) {
            EXPECT_EQ(analytics->recentLines().size(), before);
            continue;
        }
        ASSERT_EQ(analytics->recentLines().size(), before + 1);
        nlohmann::json event = LastEvent();
        EXPECT_EQ(event["action"], c.action);
        EXPECT_EQ(event.contains("reason"), c.warning);
        if (c.warning) {
            EXPECT_EQ(event["reason"], "unknown");
        }
    }
}

TEST_F(AdsControllerTest, ShowingBeforeTheAdIsReadyFailsInTheNextFrame) {
    Seconds(0.1f);
    controller->ShowRewardedVideo();
    // The failure is not reported inside the call itself: no warning exists yet, and it appears
    // only once frames run.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "The ad did not finish"), 0u);
    Seconds(0.05f);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Warning, "The ad did not finish due to an error."),
        1u);
    EXPECT_EQ(LastEvent()["action"], "failed-show");
    EXPECT_EQ(client->overlay(), nullptr);
}

TEST_F(AdsControllerTest, PausingTheApplicationLeavesThePauseOutOfTheWatchedTime) {
    Seconds(1.1f);
    controller->ShowRewardedVideo();
    Seconds(1.f);
    engine.SetApplicationPaused(true);
    // Frames keep running while paused. The ad gets 1 s before and 2.1 s after the pause, enough
    // for its 3 s, and a timer that counted the pause on top would report about 3500 ms.
    Seconds(0.5f);  // half a second of real time in the background
    engine.SetApplicationPaused(false);
    Seconds(2.1f);
    EXPECT_NEAR(LastEvent()["durationMs"].get<double>(), 3000, 40);
}

}  // namespace
