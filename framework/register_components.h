// Registers the framework's scene components with the component registry.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace corvant::plinth {
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);
}
