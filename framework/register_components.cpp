#include "framework/register_components.h"

#include "engine/assets/component_registry.h"

namespace corvant::plinth {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
}

}  // namespace corvant::plinth
