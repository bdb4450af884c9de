/*
 * Passes designer actions on to whichever social client it finds, and keeps that client activated.
 * Awake settles which controller lives on and then, like a resume, goes through Activate, which
 * either reports the activation directly or initializes first and reports it from InitCallback.
 * Each action asks Client() again and does nothing when there is none.
 */
#include "framework/services/social/social_sdk_controller.h"

#include "engine/assets/fields.h"
#include "engine/assets/json_io.h"
#include "engine/core/errors.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::services::social {

engine::Ref<SocialSdkController> SocialSdkController::instance_;

void SocialSdkController::Describe(engine::Fields& f) {
    f.Required("settings", settings);
    // Optional, unlike the settings, because Client() can search for one.
    f("client", client);
}

// The result of a search is kept in the field, so later calls skip it. A miss is logged and
// returns null, and the next call searches again.
SocialClient* SocialSdkController::Client() {
    if (!client) client = GetComponent<SocialClient>();
    if (!client) client = sceneObject().engine().FindObjectOfType<SocialClient>();
    if (!client)
        engine::Log::Error("SocialSdkController on '{0}': no social client in the scene",
                           sceneObject().name());
    return client.Get();
}

void SocialSdkController::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(&sceneObject());
        // Leaving here keeps a duplicate from taking over the instance or sending a second
        // activation.
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(&sceneObject());
    Activate();
}

void SocialSdkController::OnApplicationPause(bool paused) {
    // A false value means the application has resumed. The instance check keeps a duplicate from
    // activating too.
    if (!paused && instance_.Get() == this) Activate();
}

void SocialSdkController::Activate() {
    SocialClient* social = Client();
    if (!social) return;
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    // Both callbacks hold a bare pointer to this controller, so it has to outlive the client's use
    // of them. The offline client runs the first one before Init returns.
    social->Init([this] { InitCallback(); }, [this](bool shown) { OnHideUnity(shown); });
}

void SocialSdkController::InitCallback() {
    // Reads the field directly, since Activate has already filled it through Client().
    SocialClient* social = client.Get();
    if (social && social->IsInitialized())
        social->ActivateApp();
    else
        engine::Log::Error("The social client failed to initialize");
}

void SocialSdkController::OnHideUnity(bool isGameShown) {
    sceneObject().engine().time().timeScale = isGameShown ? 1.f : 0.f;
}

void SocialSdkController::Login() {
    if (SocialClient* social = Client())
        social->LogInWithReadPermissions({"public_profile", "email", "user_friends"}, nullptr);
}

void SocialSdkController::Logout() {
    if (SocialClient* social = Client()) social->LogOut();
}

void SocialSdkController::Share() {
    SocialClient* social = Client();
    // Client() comes first, so a missing client is logged, while missing settings end the call
    // silently.
    if (!social || !settings) return;
    social->ShareLink(settings->shareLink, settings->shareTitle, settings->shareDescription,
                      settings->sharePicture, nullptr);
}

void SocialSdkController::ShareMessage(std::string_view text) {
    SocialClient* social = Client();
    if (!social || !settings) return;
    // The text takes the place of the title and the description stays empty, so the offline client
    // shares the text alone.
    social->ShareLink(settings->shareLink, text, "", settings->sharePicture, nullptr);
}

void SocialSdkController::Invite() {
    if (SocialClient* social = Client())
        social->AppRequest("Come and play Pebble Rush!", {}, {}, {}, 0, "", "Pebble Rush", nullptr);
}

void SocialSdkController::GetFriends() {
    SocialClient* social = Client();
    if (!social) return;
    social->API("/me/friends", "GET", [](const SocialResult& result) {
        // The answer is checked, but the friends list in it is not used by the game.
        struct FriendsAnswer {
            // Names no fields, so nothing is copied out and the read serves only to test the text.
            void Describe(engine::Fields&) {}
        } answer;
        try {
            engine::ReadJsonDocument(answer, result.rawResult, "/me/friends");
        } catch (const engine::AssetError&) {
            // An unreadable answer ends here as a warning, so this exception does not travel back
            // through the client into the caller of GetFriends.
            engine::Log::Warning("GetFriends: the answer is not a JSON object");
        }
    });
}

}  // namespace corvant::plinth::services::social
