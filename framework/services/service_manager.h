// ServiceManager: the registry of long-lived services. It lives on a scene object that survives
// scene loads; each service is created once per run, on first request, from the template the
// designer's preset lists for it, as a child of the registry's object. Any code finds a service
// by type through the static Get<T>().
#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/errors.h"
#include "engine/core/function.h"
#include "engine/core/ref.h"
#include "framework/services/service.h"

namespace corvant::plinth::services {

class ServiceManagerPreset;

class ServiceManager : public engine::Component {
  public:
    enum class State : int32_t { Inactive = 0, Initialized = 1 };

    struct ServiceEntry {
        engine::TemplateRef prototype;  // shared with the preset
        engine::Ref<Service> instance;
        State state = State::Inactive;
    };
    using ServiceMap = std::unordered_map<std::type_index, ServiceEntry>;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void OnApplicationQuit() override;

    // The active registry; none until one is initialized (and once its object is gone).
    static ServiceManager* Instance() { return instance_.Get(); }
    static bool AppQuitting() { return appQuitting_; }

    engine::AssetRef<ServiceManagerPreset>& preset() { return preset_; }
    void SetPreset(engine::AssetRef<ServiceManagerPreset> p) { preset_ = std::move(p); }

    // Makes this registry the active one, builds its entries from the preset and makes its
    // object a root that survives scene loads.
    void Initialize();

    template <class T>
    bool IsInitialized() const {
        return EntryFor(typeid(T)).state == State::Initialized;
    }
    // Creates the service registered under T, unconditionally; callers use SafeInitializeService.
    template <class T>
    T* InitializeService() {
        return Cast<T>(Create(EntryFor(typeid(T))));
    }
    // The service under T, created on the first request: then `afterInitialize` runs on it and it
    // verifies itself. Later requests return the same object and run neither.
    template <class T>
    T* SafeInitializeService(engine::Function<void(T&)> afterInitialize = nullptr) {
        if (IsInitialized<T>()) return GetService<T>();
        T* service = InitializeService<T>();
        if (afterInitialize) afterInitialize(*service);
        service->Verify();
        return service;
    }
    // The live service under T, or null while it has not been created.
    template <class T>
    T* GetService() const {
        return Cast<T>(EntryFor(typeid(T)).instance.Get());
    }
    template <class T>
    static T* Get() {
        ServiceManager* registry = Instance();
        if (!registry) throw engine::InvalidOperationError(NoRegistryMessage(typeid(T)));
        return registry->GetService<T>();
    }
    // The live service under T for a component that cannot work without it; throws, in the
    // wording of engine::ThrowMissing, when it has not been started.
    template <class T>
    static T& Require(const engine::Component& requester) {
        if (T* service = Get<T>()) return *service;
        ThrowNotStarted(requester, typeid(T));
    }

    // The entries in the map's order, for inspection only.
    const std::vector<const ServiceEntry*>& servicesDebug() const { return servicesDebug_; }

  private:
    const ServiceEntry& EntryFor(std::type_index type) const;
    ServiceEntry& EntryFor(std::type_index type) {
        return const_cast<ServiceEntry&>(static_cast<const ServiceManager*>(this)->EntryFor(type));
    }
    Service* Create(ServiceEntry& entry);
    template <class T>
    static T* Cast(Service* service) {
        if (!service) return nullptr;
        T* typed = dynamic_cast<T*>(service);
        if (!typed) throw engine::InvalidCastError(CastMessage(*service, typeid(T)));
        return typed;
    }
    static std::string CastMessage(const Service& service, const std::type_info& wanted);
    static std::string NoRegistryMessage(const std::type_info& wanted);
    [[noreturn]] static void ThrowNotStarted(const engine::Component& requester,
                                             const std::type_info& service);

    engine::AssetRef<ServiceManagerPreset> preset_;
    std::optional<ServiceMap> services_;
    std::vector<const ServiceEntry*> servicesDebug_;

    static engine::Ref<ServiceManager> instance_;
    static bool appQuitting_;
};

}  // namespace corvant::plinth::services
