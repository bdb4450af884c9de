// Registers the visual-effect service, the effect components, their designer-callable methods
// and the "RunEffect" scene action.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace corvant::plinth::services::visual_effects {

void RegisterVfxComponents(engine::ComponentRegistry& registry);

}  // namespace corvant::plinth::services::visual_effects
