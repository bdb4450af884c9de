// SocialClient: the scene component that stands for a social network's client: initialization
// with an app activation, login and logout, sharing a link, app requests (invites) and graph
// requests. Answers come back through callbacks with a SocialResult.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/function.h"

namespace corvant::plinth::services::social {

struct SocialResult {
    bool ok = true;
    std::string error;      // why it failed, when it did
    std::string rawResult;  // the answer as the network sends it (JSON text)
};

class SocialClient : public engine::Component {
  public:
    using InitCallback = engine::Function<void()>;
    // Told true when the game is shown again, false while the client's overlay hides it.
    using HideCallback = engine::Function<void(bool isGameShown)>;
    using ResultCallback = engine::Function<void(const SocialResult&)>;

    virtual bool IsInitialized() const = 0;
    virtual void Init(InitCallback onInitComplete, HideCallback onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          ResultCallback callback) = 0;
    virtual void LogOut() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void ShareLink(std::string_view contentUrl, std::string_view title,
                           std::string_view description, std::string_view photoUrl,
                           ResultCallback callback) = 0;
    // An invite; empty lists and a maximum of 0 mean none.
    virtual void AppRequest(std::string_view message, const std::vector<std::string>& to,
                            const std::vector<std::string>& filters,
                            const std::vector<std::string>& excludeIds, int maxRecipients,
                            std::string_view data, std::string_view title,
                            ResultCallback callback) = 0;
    virtual void API(std::string_view query, std::string_view method, ResultCallback callback) = 0;
};

}  // namespace corvant::plinth::services::social
