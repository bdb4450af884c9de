// Service: base of every long-lived service. The registry (ServiceManager) creates each service
// once per run from a designer template, as a child of its own object, and finds it by id type.
#pragma once

#include <typeindex>

#include "engine/core/component.h"

namespace corvant::plinth::services {

class Service : public engine::Component {
  public:
    // One of a kind: never assigned, so never reset in place either (ComponentRegistry).
    Service() = default;
    Service& operator=(const Service&) = delete;

    // The type under which the registry files this service; by default its own concrete type.
    // A base that callers ask for by name (a persistence service with platform subclasses)
    // returns its own type here.
    virtual std::type_index GetIdType() const { return typeid(*this); }
    // Checks, once after the start-up sequence handed the service its dependencies.
    virtual void Verify() {}

    // Logs the spawn and calls OnSpawned; the registry calls it once, right after creation.
    void Spawn();

  protected:
    virtual void OnSpawned() = 0;
};

}  // namespace corvant::plinth::services
