#include "engine/assets/component_registry.h"

namespace engine {

// The engine's own scene components register here as the modules that define them are added.
void RegisterEngineComponents(ComponentRegistry&) {}

}  // namespace engine
