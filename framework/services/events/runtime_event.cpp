/*
 * Keeps an event's listeners with their life tokens and calls those still alive.
 */
#include "framework/services/events/runtime_event.h"

#include <algorithm>

namespace corvant::plinth::services::events {

void RuntimeEvent::AddListener(IEventTrigger& eventListener) {
    listeners_.Add({&eventListener, eventListener.LifeToken()});
}

void RuntimeEvent::RemoveListener(IEventTrigger& eventListener) {
    // Matches the stored entry because tokens from one listener share the same owner.
    listeners_.Remove({&eventListener, eventListener.LifeToken()});
}

void RuntimeEvent::Trigger() {
    {
        utils::LockableList<Entry>::Scope lock(listeners_);
        // The token is tested just before each call, since an earlier listener may have destroyed
        // a later one.
        for (const Entry& e : listeners_.GetEnumerable())
            if (!e.alive.expired()) e.listener->OnTriggered();
    }
    // Listeners destroyed without unsubscribing leave no entry behind.
    if (!listeners_.locked()) std::erase_if(raw_, [](const Entry& e) { return e.alive.expired(); });
}

}  // namespace corvant::plinth::services::events
