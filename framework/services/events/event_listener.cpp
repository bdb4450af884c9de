/*
 * Creates a listener and subscribes it in one step. If an id is refused, the unique_ptr destroys
 * the listener on the way out, and that removes the subscriptions already made.
 */
#include "framework/services/events/event_listener.h"

namespace corvant::plinth::services::events {

std::unique_ptr<EventListener> EventListener::CreateAndRegister(
    Callback callback, const std::vector<std::string>& ids) {
    auto listener = std::make_unique<EventListener>(std::move(callback));
    listener->RegisterEvents(ids);
    return listener;
}

std::unique_ptr<EventListener> EventListener::CreateAndRegister(
    Callback callback, EventService& service, const std::vector<std::string>& ids) {
    auto listener = std::make_unique<EventListener>(std::move(callback), service);
    listener->RegisterEvents(ids);
    return listener;
}

}  // namespace corvant::plinth::services::events
