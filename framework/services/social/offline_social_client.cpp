/*
 * Stands in for a social network by answering each request inside the call itself. The state is
 * two flags and an activation counter, changed by Init, login, logout and ActivateApp. Callbacks
 * are optional and run last, before the method returns, so callers must be ready for an answer
 * during their own call.
 */
#include "framework/services/social/offline_social_client.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform.h"

namespace corvant::plinth::services::social {

namespace {
// Makes a list readable for the log: {"email", "user_friends"} gives "email, user_friends", and an
// empty list gives an empty text.
std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
    return out;
}
}  // namespace

void OfflineSocialClient::Init(InitCallback onInitComplete, HideCallback onHideUnity) {
    onHide_ = std::move(onHideUnity);
    // Set before the callback runs, because SocialSdkController::InitCallback asks IsInitialized
    // and reports a failure if it is still false.
    initialized_ = true;
    engine::Log::Info("Social (offline): initialized");
    if (onInitComplete) onInitComplete();
}

void OfflineSocialClient::ActivateApp() {
    ++activations_;
    engine::Log::Info("Social (offline): app activation");
}

void OfflineSocialClient::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                   ResultCallback callback) {
    loggedIn_ = true;
    engine::Log::Info("Social (offline): logged in with the read permissions {0}",
                      Join(permissions));
    // The raw answer is fixed text and does not repeat the permissions passed in.
    if (callback) callback(SocialResult{true, {}, R"({"granted_permissions":[]})"});
}

void OfflineSocialClient::LogOut() {
    loggedIn_ = false;
    engine::Log::Info("Social (offline): logged out");
}

void OfflineSocialClient::ShareLink(std::string_view contentUrl, std::string_view title,
                                    std::string_view description, std::string_view photoUrl,
                                    ResultCallback callback) {
    engine::Platform* platform = sceneObject().engine().platform();
    std::string text(title);
    // Title "A" and description "B" give "A - B"; with an empty title the text is just "B", and
    // with an empty description just "A".
    if (!description.empty()) text += (text.empty() ? "" : " - ") + std::string(description);
    // Without a platform the call is skipped and the share counts as failed, as it does when Share
    // returns false. The picture address goes only to the log.
    const bool shared = platform && platform->share().Share(text, std::string(contentUrl));
    engine::Log::Info("Social (offline): share of {0} (picture {1}) {2}", contentUrl, photoUrl,
                      shared ? "handed to the share sheet" : "not shared: no share sheet");
    if (callback) callback(SocialResult{shared, shared ? "" : "no share sheet", {}});
}

void OfflineSocialClient::AppRequest(std::string_view message, const std::vector<std::string>& to,
                                     const std::vector<std::string>& filters,
                                     const std::vector<std::string>& excludeIds, int maxRecipients,
                                     std::string_view data, std::string_view title,
                                     ResultCallback callback) {
    engine::Log::Info(
        "Social (offline): app request \"{0}\" titled \"{1}\" to [{2}], filters [{3}], "
        "excluding [{4}], at most {5}, data \"{6}\"",
        message, title, Join(to), Join(filters), Join(excludeIds), maxRecipients, data);
    if (callback) callback(SocialResult{true, {}, R"({"request":"offline","to":[]})"});
}

void OfflineSocialClient::API(std::string_view query, std::string_view method,
                              ResultCallback callback) {
    engine::Log::Info("Social (offline): graph request {0} {1}", method, query);
    SocialResult result;
    // Both texts must match exactly, including case: "get", or a path with a query string added,
    // takes the error branch.
    if (query == "/me/friends" && method == "GET") {
        result.rawResult = R"({"data":[],"summary":{"total_count":0}})";
    } else {
        // A SocialResult starts out ok, so the failure has to be set here, while the branch above
        // fills in only the raw answer.
        result.ok = false;
        result.error = "the offline client answers only GET /me/friends";
        result.rawResult = R"({"error":{"message":"not available offline"}})";
    }
    // The result is a local passed by reference, so a callback must copy whatever it wants to
    // keep.
    if (callback) callback(result);
}

}  // namespace corvant::plinth::services::social
