// Registers the ad controller, the offline demo ad client and its overlay, and the controller's
// designer-callable methods.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace corvant::plinth::services::ads {

void RegisterAdsComponents(engine::ComponentRegistry& registry);

}  // namespace corvant::plinth::services::ads
