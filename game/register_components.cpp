#include "game/register_components.h"

#include "engine/assets/component_registry.h"
#include "grids/register_components.h"

namespace corvant::tessel {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    grids::RegisterGridComponents(registry);
}

}  // namespace corvant::tessel
