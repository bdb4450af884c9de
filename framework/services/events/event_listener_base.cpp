/*
 * Subscribes a listener to events by id and keeps a record of those ids, which Cleanup walks to
 * undo them. The service is held through a checked reference, so it may go away before the
 * listener does.
 */
#include "framework/services/events/event_listener_base.h"

#include "engine/core/errors.h"
#include "framework/services/events/event_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::events {

namespace {
EventService& ServiceFromRegistry() {
    EventService* service = ServiceManager::Get<EventService>();
    if (!service)
        throw engine::InvalidOperationError(
            "an event listener needs the EventService, which is not created yet");
    return *service;
}
}  // namespace

EventListenerBase::EventListenerBase() : EventListenerBase(ServiceFromRegistry()) {}
EventListenerBase::EventListenerBase(EventService& service) : eventService_(&service) {}
// The life token belongs to the IEventTrigger base and still exists here, so the event can match
// and remove this listener's entries.
EventListenerBase::~EventListenerBase() {
    Cleanup();
}

void EventListenerBase::RegisterEvents(const std::vector<std::string>& newIds) {
    EventService* service = eventService_.Get();
    if (!service) throw engine::InvalidOperationError("RegisterEvents: the EventService is gone");
    for (const std::string& id : newIds) {
        service->AddListener(id, *this);
        // Recorded only after AddListener succeeded, so Cleanup never asks to remove a refused id.
        // An id given twice is recorded twice and removed twice.
        ids_.push_back(id);
    }
}

void EventListenerBase::Cleanup() {
    if (EventService* service = eventService_.Get())
        for (const std::string& id : ids_) service->RemoveListener(id, *this);
    // Makes a second Cleanup harmless and leaves the listener ready to register again.
    ids_.clear();
}

}  // namespace corvant::plinth::services::events
