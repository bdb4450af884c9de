#include "grids/register_components.h"

#include "engine/assets/component_registry.h"
#include "framework/register_components.h"

namespace corvant::grids {

void RegisterGridComponents(engine::ComponentRegistry& registry) {
    plinth::RegisterFrameworkComponents(registry);
}

}  // namespace corvant::grids
