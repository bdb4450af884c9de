/*
 * Turns the designer's template list into the registry's map without spawning a service. For each
 * template a temporary component is made and asked for its id type, which becomes the key of an
 * inactive entry. ServiceManager::Initialize takes the finished map, and the templates are
 * instantiated later, on request. One bad slot throws and no map is returned.
 */
#include "framework/services/service_manager_preset.h"

#include <memory>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"

namespace corvant::plinth::services {

namespace {
// The id type of the first service among the template's root components. The component is made
// on its own, never attached, just to ask it.
std::optional<std::type_index> ServiceIdTypeOf(const engine::Template& t,
                                               engine::AssetDatabase& assets) {
    for (const std::string& name : engine::RootComponentTypes(t, assets)) {
        const auto* entry = engine::ComponentRegistry::Global().Find(name);
        if (!entry) throw engine::AssetError(t.path(), "", "unknown component type '" + name + "'");
        // GetIdType is virtual and defaults to typeid(*this), so the answer needs a real object;
        // the probe is freed at the end of each pass.
        std::unique_ptr<engine::Component> probe = entry->make();
        if (auto* service = dynamic_cast<Service*>(probe.get())) return service->GetIdType();
    }
    // Empty means that no root component is a Service; Prepare turns that into an error.
    return std::nullopt;
}
}  // namespace

void ServiceManagerPreset::Validate() {
    for (std::size_t i = 0; i < services.size(); ++i)
        if (!services[i])
            throw engine::AssetError(assetPath(), "/services/" + std::to_string(i),
                                     "expected a \"template:path\"");
}

ServiceManager::ServiceMap ServiceManagerPreset::Prepare() const {
    engine::AssetDatabase& assets = engine::Engine::Current().assets();
    ServiceManager::ServiceMap map;
    // Remembers which template claimed each id type, so that the duplicate error can name both
    // paths.
    std::unordered_map<std::type_index, std::string> sources;
    for (std::size_t i = 0; i < services.size(); ++i) {
        // Slots count from zero: a fault in the third template is reported at /services/2.
        const std::string pointer = "/services/" + std::to_string(i);
        // Checked here as well as in Validate because the next step dereferences the slot.
        if (!services[i])
            throw engine::AssetError(assetPath(), pointer, "expected a \"template:path\"");
        auto id = ServiceIdTypeOf(*services[i], assets);
        if (!id)
            throw engine::AssetError(
                assetPath(), pointer,
                "template " + services[i].path() + " carries no Service component on its root");
        if (auto known = sources.find(*id); known != sources.end())
            throw engine::DuplicateKeyError(assetPath() + ": service type " +
                                            engine::Demangle(*id) + " is listed twice (" +
                                            known->second + " and " + services[i].path() + ")");
        sources.emplace(*id, services[i].path());
        // The duplicate check above guarantees that this insert finds no existing key.
        map.emplace(*id, ServiceManager::ServiceEntry{services[i], nullptr,
                                                      ServiceManager::State::Inactive});
    }
    return map;
}

}  // namespace corvant::plinth::services
