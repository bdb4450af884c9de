/*
 * Fills and serves the map from id type to service entry. Initialize builds that map from the
 * preset and claims the static instance, and until then lookups through EntryFor throw. The
 * header's templates find an entry here, have Create build the object for it and cast the result
 * to the type asked for. The message helpers at the end are not templates, so one copy of their
 * text serves every service type.
 */
#include "framework/services/service_manager.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "framework/services/service_manager_preset.h"

namespace corvant::plinth::services {

engine::Ref<ServiceManager> ServiceManager::instance_;
bool ServiceManager::appQuitting_ = false;

void ServiceManager::Describe(engine::Fields& f) {
    f.Required("preset", preset_);
}

void ServiceManager::Awake() {
    // Every load of the scene that holds the registry brings a fresh copy; the first one stays.
    ServiceManager* active = Instance();
    // Awake never claims the instance, only Initialize does. Copies that wake before any
    // Initialize therefore all stay.
    if (active && active != this) engine::Destroy(&sceneObject());
}

void ServiceManager::OnApplicationQuit() {
    // A duplicate that is being destroyed must not mark the run as quitting, so only the active
    // registry sets the flag.
    if (Instance() == this) appQuitting_ = true;
}

void ServiceManager::Initialize() {
    instance_ = this;
    // A new run (or a new engine in tests) starts out not quitting.
    appQuitting_ = false;
    if (!preset_) engine::ThrowMissing(*this, "a preset");
    services_ = preset_->Prepare();
    // The pointers refer into the map that was just replaced, so they are rebuilt with it. An
    // unordered_map keeps its elements in place, so they hold until the next Initialize.
    servicesDebug_.clear();
    for (const auto& [type, entry] : *services_) servicesDebug_.push_back(&entry);
    sceneObject().SetParent(nullptr, true);
    engine::DontDestroyOnLoad(&sceneObject());
}

const ServiceManager::ServiceEntry& ServiceManager::EntryFor(std::type_index type) const {
    if (!services_)
        throw engine::InvalidOperationError("the service registry on '" + sceneObject().name() +
                                            "' is not initialized (asked for " +
                                            engine::Demangle(type) + ")");
    // Only the exact id type matches: a service filed under its base is not found by its concrete
    // type.
    auto it = services_->find(type);
    if (it == services_->end())
        throw engine::KeyNotFoundError("no service is registered under " + engine::Demangle(type));
    return it->second;
}

Service* ServiceManager::Create(ServiceEntry& entry) {
    engine::SceneObject* root = engine::Instantiate(*entry.prototype, &sceneObject());
    Service* service = root->GetComponent<Service>();
    if (!service)
        throw engine::InvalidOperationError("template " + entry.prototype.path() +
                                            " built no Service component");
    // The instance is stored before Spawn, so GetService already finds the object while OnSpawned
    // runs. The state changes only afterwards, so IsInitialized stays false until Spawn has
    // returned without throwing.
    entry.instance = service;
    service->Spawn();
    entry.state = State::Initialized;
    return entry.instance.Get();
}

std::string ServiceManager::CastMessage(const Service& service, const std::type_info& wanted) {
    return "service " + engine::Demangle(typeid(service)) + " is not a " + engine::Demangle(wanted);
}

std::string ServiceManager::NoRegistryMessage(const std::type_info& wanted) {
    return "no service registry is initialized (asked for " + engine::Demangle(wanted) + ")";
}

void ServiceManager::ThrowNotStarted(const engine::Component& requester,
                                     const std::type_info& service) {
    engine::ThrowMissing(requester, "the " + engine::ComponentRegistry::NameOf(service) +
                                        ", which has not been started");
}

}  // namespace corvant::plinth::services
