#include "framework/register_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_event.h"
#include "framework/services/events/event_service.h"
#include "framework/services/events/fire_event.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    registry.Register<services::ServiceManager>("ServiceManager");
    registry.Register<services::flags::FlagService>("FlagService");
    registry.Register<services::events::EventService>("EventService");
    registry.Register<services::events::FireEvent>("FireEvent");
    engine::ComponentMethods::Global().Register<services::events::FireEvent>(
        "Fire", &services::events::FireEvent::Fire);
}

}  // namespace corvant::plinth
