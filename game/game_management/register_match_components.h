// Registers the components of the match: start-up, the in-game scene, its screens and analytics.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace corvant::tessel::game_management {
void RegisterMatchComponents(engine::ComponentRegistry& registry);
}
