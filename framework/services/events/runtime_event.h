// RuntimeEvent: one defined event id and its listeners, called in subscription order. Changes to
// the list made while the event is being delivered (also from a nested delivery of the same
// event) wait until the outermost delivery has finished.
#pragma once

#include <memory>
#include <vector>

#include "framework/services/events/event_configs.h"
#include "framework/services/events/i_event_trigger.h"
#include "framework/utils/lockable_list.h"

namespace corvant::plinth::services::events {

class RuntimeEvent {
  public:
    explicit RuntimeEvent(EventConfigs::EventDefinition def) : def_(std::move(def)) {}
    RuntimeEvent(const RuntimeEvent&) = delete;
    RuntimeEvent& operator=(const RuntimeEvent&) = delete;

    // The same listener may be added more than once; it is then called once per presence.
    void AddListener(IEventTrigger& eventListener);
    // Removes the first presence (nothing when absent).
    void RemoveListener(IEventTrigger& eventListener);
    // Calls every listener in order. A listener that throws stops the delivery; the event is
    // unlocked and the error propagates.
    void Trigger();

    bool locked() const { return listeners_.locked(); }
    const std::string& id() const { return def_.id; }
    const EventConfigs::EventDefinition& def() const { return def_; }
    std::size_t ListenerCount() const { return raw_.size(); }

  private:
    struct Entry {
        IEventTrigger* listener;
        std::weak_ptr<const void> alive;
        // The same listener object, not a new one that took a destroyed one's address.
        bool operator==(const Entry& o) const {
            return listener == o.listener && !alive.owner_before(o.alive) &&
                   !o.alive.owner_before(alive);
        }
    };
    EventConfigs::EventDefinition def_;
    std::vector<Entry> raw_;
    utils::LockableList<Entry> listeners_{raw_};
};

}  // namespace corvant::plinth::services::events
