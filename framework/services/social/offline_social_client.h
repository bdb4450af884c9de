// OfflineSocialClient: a social client of our own that never talks to a network. Every request is
// answered at once, locally, and written to the log: login succeeds with the asked permissions,
// invites are accepted with no recipients, "/me/friends" answers with an empty friends list.
// Sharing goes to the platform's share sheet (the browser's, on the web) where there is one.
#pragma once

#include "framework/services/social/social_client.h"

namespace corvant::plinth::services::social {

class OfflineSocialClient : public SocialClient {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Init(InitCallback onInitComplete, HideCallback onHideUnity) override;
    void ActivateApp() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  ResultCallback callback) override;
    void LogOut() override;
    bool IsLoggedIn() const override { return loggedIn_; }
    void ShareLink(std::string_view contentUrl, std::string_view title,
                   std::string_view description, std::string_view photoUrl,
                   ResultCallback callback) override;
    void AppRequest(std::string_view message, const std::vector<std::string>& to,
                    const std::vector<std::string>& filters,
                    const std::vector<std::string>& excludeIds, int maxRecipients,
                    std::string_view data, std::string_view title,
                    ResultCallback callback) override;
    void API(std::string_view query, std::string_view method, ResultCallback callback) override;

    int activations() const { return activations_; }

  private:
    bool initialized_ = false;
    bool loggedIn_ = false;
    int activations_ = 0;
    HideCallback onHide_;
};

}  // namespace corvant::plinth::services::social
