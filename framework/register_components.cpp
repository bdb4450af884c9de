#include "framework/register_components.h"

#include "engine/assets/component_registry.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    registry.Register<services::ServiceManager>("ServiceManager");
    registry.Register<services::flags::FlagService>("FlagService");
}

}  // namespace corvant::plinth
