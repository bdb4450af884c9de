// Registers every scene component the game's templates may name (engine, framework, grids, game).
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace corvant::tessel {
void RegisterGameComponents(engine::ComponentRegistry& registry);
}
