// EventListenerBase: a listener that keeps the ids it subscribed to, so that Cleanup (or its
// destruction) removes every subscription it made.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/services/events/i_event_trigger.h"

namespace corvant::plinth::services::events {

class EventService;

class EventListenerBase : public IEventTrigger {
  public:
    // Takes the event service from the registry; it must exist already.
    EventListenerBase();
    explicit EventListenerBase(EventService& service);
    ~EventListenerBase() override;

    // Subscribes to each id in order. An undefined id is an error; the ids before it stay
    // subscribed and are removed by Cleanup.
    void RegisterEvents(const std::vector<std::string>& newIds);
    void Cleanup();

    const std::vector<std::string>& ids() const { return ids_; }
    EventService* eventService() const { return eventService_.Get(); }

  private:
    std::vector<std::string> ids_;
    engine::Ref<EventService> eventService_;
};

}  // namespace corvant::plinth::services::events
