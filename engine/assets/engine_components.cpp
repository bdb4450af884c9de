#include "engine/assets/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/audio/audio_source.h"

namespace engine {

// The engine's own scene components register here as the modules that define them are added.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace engine
