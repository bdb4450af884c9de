/*
 * Logs a new service's id type beside its concrete type, then passes control to the subclass
 * through OnSpawned.
 */
#include "framework/services/service.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"

namespace corvant::plinth::services {

void Service::Spawn() {
    engine::Log::Info("Spawned Service {0} as {1}", engine::Demangle(GetIdType()),
                      engine::Demangle(typeid(*this)));
    OnSpawned();
}

}  // namespace corvant::plinth::services
