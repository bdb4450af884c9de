/*
 * Makes the ad components known to the component registry and exposes one controller method by
 * name.
 */
#include "framework/services/ads/register_ads_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_event.h"
#include "framework/services/ads/ads_controller.h"
#include "framework/services/ads/demo_ad_client.h"
#include "framework/services/ads/demo_ad_overlay.h"

namespace corvant::plinth::services::ads {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
    registry.Register<AdsController>();
    registry.Register<DemoAdClient>();
    registry.Register<DemoAdOverlay>();
    // The string is the name the method is looked up by. It is separate from the C++ identifier,
    // so renaming the method must leave the string alone.
    engine::ComponentMethods::Global().Register<AdsController>("ShowRewardedVideo",
                                                               &AdsController::ShowRewardedVideo);
}

}  // namespace corvant::plinth::services::ads
