// Registers the grid layer's scene components with the component registry.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace corvant::grids {
void RegisterGridComponents(engine::ComponentRegistry& registry);
}
