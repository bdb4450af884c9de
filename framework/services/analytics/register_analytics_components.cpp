/*
 * Registers the file-writing client; its base class has pure virtual methods and cannot be created
 * as a component itself.
 */
#include "framework/services/analytics/register_analytics_components.h"

#include "engine/assets/component_registry.h"
#include "framework/services/analytics/local_analytics_client.h"

namespace corvant::plinth::services::analytics {

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry) {
    registry.Register<LocalAnalyticsClient>();
}

}  // namespace corvant::plinth::services::analytics
