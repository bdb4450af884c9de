/*
 * Supplies the non-template steps of InstantiateConfigured: BuildInactive comes first, then either
 * Activate after a successful configuration or Abandon after a failed one.
 */
#include "framework/utils/extensions/instantiate_configured.h"

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace corvant::plinth::utils::extensions::detail {

InactiveCopy BuildInactive(const engine::Template& t, engine::SceneObject* parent) {
    // Without a parent there is no object to take the engine from, so the current one is used.
    engine::Engine& engine = parent ? parent->engine() : engine::Engine::Current();
    try {
        // The copy is created switched off whatever the template says, so the template's own state
        // is read separately and kept for Activate.
        bool active = engine::RootActive(t, engine.assets());
        engine::SceneObject* copy = engine::Instantiate(t, parent, {.inactive = true});
        return {copy, active};
    } catch (const std::exception& e) {
        engine::Log::Info("InstantiateConfigured: building a copy of {0} failed: {1}", t.path(),
                          e.what());
        throw;
    }
}

void Activate(const InactiveCopy& copy) {
    copy.object->SetActive(copy.templateActive);
}

void Abandon(const engine::Template& t, engine::SceneObject* copy, const char* why) {
    engine::Log::Info("InstantiateConfigured: configuring a copy of {0} failed: {1}", t.path(),
                      why);
    copy->engine().DestroyImmediate(copy);
}

std::string MissingComponent(const engine::Template& t, const std::type_info& type) {
    return "template " + t.path() + " has no " + engine::Demangle(type) + " on its root";
}

}  // namespace corvant::plinth::utils::extensions::detail
