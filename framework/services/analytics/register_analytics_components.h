// Registers the analytics clients.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace corvant::plinth::services::analytics {

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry);

}  // namespace corvant::plinth::services::analytics
