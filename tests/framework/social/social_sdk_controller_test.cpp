// The social controller on the offline social client, and on a scripted client that fails to
// initialize or hides the game.
#include "framework/services/social/social_sdk_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/register_components.h"
#include "framework/services/social/offline_social_client.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace corvant::plinth::services::social;

class SocialSdkControllerTest : public ::testing::Test {
  protected:
    // These templates are read from an existing folder, not written by the tests, so the app id
    // and the texts expected below must follow that data.
    SocialSdkControllerTest() : assets(TESSEL_SOURCE_ASSETS) {
        engine.SetFailFast(true);
        engine.SetAssets(&assets);
        engine.SetPlatform(&platform);
        corvant::plinth::RegisterFrameworkComponents(engine::ComponentRegistry::Global());
    }

    // Declared first, so it is there before the engine and the platform and is destroyed after
    // them.
    engine::CapturingSink log;
    platform::headless::HeadlessPlatform platform;
    engine::Engine engine;
    engine::AssetDatabase assets;
};

TEST_F(SocialSdkControllerTest, TheFirstControllerStaysAndReportsActivationsLaterOnesGo) {
    engine::SceneObject* first = engine::Instantiate("social/social.template.json");
    auto* controller = first->GetComponent<SocialSdkController>();
    auto* client = first->GetComponent<OfflineSocialClient>();
    EXPECT_EQ(SocialSdkController::instance(), controller);
    EXPECT_TRUE(first->dontDestroyOnLoad());
    EXPECT_TRUE(client->IsInitialized());
    // Activation happens within Instantiate; no frame has run yet.
    EXPECT_EQ(client->activations(), 1);
    EXPECT_EQ(controller->appID(), 100000000000001);

    // A Ref turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    engine::Ref<engine::SceneObject> second = engine::Instantiate("social/social.template.json");
    // Gives the destruction of the second object a frame to take effect.
    engine.Frame(1.f / 60);
    EXPECT_FALSE(second);
    EXPECT_EQ(SocialSdkController::instance(), controller);
    EXPECT_EQ(client->activations(), 1);

    engine.SetApplicationPaused(true);
    // Pausing does not count as an activation; only the return from it does.
    EXPECT_EQ(client->activations(), 1);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(client->activations(), 2);
}

TEST_F(SocialSdkControllerTest, RequestsAreAnsweredLocallyAndSharingUsesTheShareSheet) {
    auto* controller =
        engine::Instantiate("social/social.template.json")->GetComponent<SocialSdkController>();
    // The controller and its client sit on the same object, so one is reached through the other.
    auto* client = controller->GetComponent<OfflineSocialClient>();
    controller->Login();
    EXPECT_TRUE(client->IsLoggedIn());
    EXPECT_TRUE(log.Contains("read permissions public_profile, email, user_friends"));
    controller->Logout();
    EXPECT_FALSE(client->IsLoggedIn());

    controller->Invite();
    EXPECT_TRUE(
        log.Contains("app request \"Come and play Pebble Rush!\" titled \"Pebble Rush\" "
                     "to [], filters [], excluding [], at most 0, data \"\""));

    controller->Share();
    // The headless platform records what would go to the share sheet, so the exact text can be
    // compared.
    ASSERT_EQ(platform.recordingShare().shared.size(), 1u);
    EXPECT_EQ(platform.recordingShare().shared[0],
              "Pebble Rush - Swipe, collect pieces, open the doors. How far up can you climb? "
              "https://tessel.example/play");

    // Emptied so that the warning count below covers GetFriends alone.
    log.Clear();
    controller->GetFriends();
    EXPECT_TRUE(log.Contains("graph request GET /me/friends"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// A client whose initialization fails, or whose overlay hides the game.
class ScriptedSocialClient : public OfflineSocialClient {
  public:
    bool failInit = false;
    bool initialized = false;
    // Kept so that a test can play the overlay by calling it.
    HideCallback hide;
    bool IsInitialized() const override { return initialized; }
    // Calls done even when initialization failed, so a controller cannot take the callback as
    // success and has to ask IsInitialized.
    void Init(InitCallback done, HideCallback onHide) override {
        initialized = !failInit;
        hide = std::move(onHide);
        done();
    }
    void API(std::string_view, std::string_view, ResultCallback callback) override {
        // Marked as a success but with JSON that breaks off, so the fault shows only when the text
        // is parsed.
        callback(SocialResult{true, {}, "[1, 2"});
    }
};

TEST_F(SocialSdkControllerTest, AFailedInitializationIsLoggedAndTheOverlayStopsGameTime) {
    engine::SceneObject* host = engine.CreateObject("Social");
    auto* client = host->AddComponent<ScriptedSocialClient>();
    // Must be set before the controller is added, because adding it starts the initialization at
    // once.
    client->failInit = true;
    auto* controller = host->AddComponent<SocialSdkController>();
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error, "The social client failed to initialize"), 1u);
    EXPECT_EQ(client->activations(), 0);

    client->failInit = false;
    engine.SetApplicationPaused(true);
    // Resuming makes up for the failed start: Init runs again, and the count goes from 0 to 1.
    engine.SetApplicationPaused(false);  // initializes again, then activates
    EXPECT_EQ(client->activations(), 1);

    // The argument says whether the game is shown: false stops game time, true sets it going
    // again.
    client->hide(false);
    EXPECT_EQ(engine.time().timeScale, 0.f);
    client->hide(true);
    EXPECT_EQ(engine.time().timeScale, 1.f);

    controller->GetFriends();  // a broken answer is reported, not a crash
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "not a JSON object"), 1u);
}

}  // namespace
