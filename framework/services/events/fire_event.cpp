/*
 * Passes one event id to the event service, which calls the listeners before Fire returns. With
 * autoFire this happens inside Start, so the service must exist by then.
 */
#include "framework/services/events/fire_event.h"

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "framework/services/events/event_service.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::events {

void FireEvent::Describe(engine::Fields& f) {
    f.Required("eventID", eventID);
    f("autoFire", autoFire);
}

void FireEvent::Start() {
    if (autoFire) Fire();
}

void FireEvent::Fire() {
    // Looked up on each call, so no pointer to the service is kept between fires.
    EventService* service = ServiceManager::Get<EventService>();
    if (!service)
        throw engine::InvalidOperationError("FireEvent '" + eventID +
                                            "': the EventService is not created yet");
    service->OnEvent(eventID);
}

}  // namespace corvant::plinth::services::events
