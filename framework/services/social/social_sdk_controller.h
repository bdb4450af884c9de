// SocialSdkController: the one live link to the social client, for designer controls (login,
// share, invite, friends). The first controller created becomes the instance and survives scene
// loads; later ones destroy their own object. On creation and whenever the application resumes
// it reports an app activation, initializing the client first when needed; while the client's
// overlay hides the game, game time stands still. The client is the one set in `client`, else one
// on its own object, else the first in the scene.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/services/social/social_client.h"
#include "framework/services/social/social_settings.h"

namespace corvant::plinth::services::social {

class SocialSdkController : public engine::Component {
  public:
    engine::AssetRef<SocialSettings> settings;
    engine::Ref<SocialClient> client;

    static SocialSdkController* instance() { return instance_.Get(); }
    // The application's identifier at the social network (not used by the offline client).
    int64_t appID() const { return settings ? settings->appID : 0; }

    void Login();
    void Logout();
    void Share();
    // Shares `text` with the settings' link and picture.
    void ShareMessage(std::string_view text);
    void Invite();
    void GetFriends();

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void OnApplicationPause(bool paused) override;

  private:
    SocialClient* Client();
    void Activate();
    void InitCallback();
    void OnHideUnity(bool isGameShown);

    static engine::Ref<SocialSdkController> instance_;
};

}  // namespace corvant::plinth::services::social
