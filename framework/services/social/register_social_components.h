// Registers the social controller, the offline social client and the controller's
// designer-callable methods.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace corvant::plinth::services::social {

void RegisterSocialComponents(engine::ComponentRegistry& registry);

}  // namespace corvant::plinth::services::social
