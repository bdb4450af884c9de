// Registers the visual-effect service, the effect components and their designer-callable methods.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace corvant::plinth::services::visual_effects {

void RegisterVfxComponents(engine::ComponentRegistry& registry);

}  // namespace corvant::plinth::services::visual_effects
