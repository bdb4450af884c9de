/*
 * Makes the two social components known to the component registry, then files the controller's
 * parameterless actions by name in the global method table.
 */
#include "framework/services/social/register_social_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_event.h"
#include "framework/services/social/offline_social_client.h"
#include "framework/services/social/social_sdk_controller.h"

namespace corvant::plinth::services::social {

void RegisterSocialComponents(engine::ComponentRegistry& registry) {
    registry.Register<SocialSdkController>();
    registry.Register<OfflineSocialClient>();
    auto& methods = engine::ComponentMethods::Global();
    // The text is separate from the C++ name, so renaming a method leaves its registered name
    // unchanged. ShareMessage takes an argument and is not in this list.
    methods.Register<SocialSdkController>("Login", &SocialSdkController::Login);
    methods.Register<SocialSdkController>("Logout", &SocialSdkController::Logout);
    methods.Register<SocialSdkController>("Share", &SocialSdkController::Share);
    methods.Register<SocialSdkController>("Invite", &SocialSdkController::Invite);
    methods.Register<SocialSdkController>("GetFriends", &SocialSdkController::GetFriends);
}

}  // namespace corvant::plinth::services::social
