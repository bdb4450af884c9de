// EventListener: an event listener that runs one callback.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "framework/services/events/event_listener_base.h"

namespace corvant::plinth::services::events {

// The base class handles the subscriptions; this class only supplies what happens when one of them
// fires. It does not tell the callback which id fired.
class EventListener : public EventListenerBase {
  public:
    using Callback = engine::Function<void()>;

    // Uses the base's default constructor, so it throws if the registry has no EventService yet.
    // No id is subscribed until RegisterEvents is called.
    explicit EventListener(Callback callback) : callback_(std::move(callback)) {}
    EventListener(Callback callback, EventService& service)
        : EventListenerBase(service), callback_(std::move(callback)) {}

    void OnTriggered() override {
        // An empty callback is allowed and makes the event a no-op.
        if (callback_) callback_();
    }

    // The caller owns the result and must keep it: destroying it unsubscribes.
    static std::unique_ptr<EventListener> CreateAndRegister(Callback callback,
                                                            const std::vector<std::string>& ids);
    static std::unique_ptr<EventListener> CreateAndRegister(Callback callback,
                                                            EventService& service,
                                                            const std::vector<std::string>& ids);

  private:
    Callback callback_;
};

}  // namespace corvant::plinth::services::events
