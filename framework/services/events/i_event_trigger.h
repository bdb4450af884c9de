// IEventTrigger: what the event service calls when an event a listener subscribed to fires.
#pragma once

#include <memory>

namespace corvant::plinth::services::events {

class IEventTrigger {
  public:
    IEventTrigger() = default;
    virtual ~IEventTrigger() = default;
    IEventTrigger(const IEventTrigger&) = delete;
    IEventTrigger& operator=(const IEventTrigger&) = delete;

    virtual void OnTriggered() = 0;

    // Expires when the listener is destroyed, so an event never calls a listener that is gone,
    // even one destroyed in the middle of a delivery or without unsubscribing.
    std::weak_ptr<const void> LifeToken() const { return life_; }

  private:
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

}  // namespace corvant::plinth::services::events
