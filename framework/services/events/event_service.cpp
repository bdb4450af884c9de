#include "framework/services/events/event_service.h"

#include "engine/core/errors.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::services::events {

void EventService::OnSpawned() {
    events_.clear();
    debugEvents_.clear();
    if (!configs) engine::ThrowMissing(*this, "its configs");
    for (const auto& def : configs->AllEventsDefinitions()) {
        auto ev = std::make_unique<RuntimeEvent>(def);
        RuntimeEvent* raw = ev.get();
        if (!events_.emplace(def.id, std::move(ev)).second)
            throw engine::DuplicateKeyError("event id '" + def.id + "' is defined twice in " +
                                            configs.path());
        debugEvents_.push_back(raw);
    }
}

RuntimeEvent& EventService::EventFor(std::string_view id) const {
    // The transparent hash lets the map be searched by string_view without building a string.
    auto it = events_.find(id);
    if (it == events_.end())
        throw engine::KeyNotFoundError("event id '" + std::string(id) + "' is not defined" +
                                       (configs ? " in " + configs.path() : std::string()));
    return *it->second;
}

const RuntimeEvent& EventService::GetEvent(std::string_view id) const {
    return EventFor(id);
}

void EventService::OnEvent(std::string_view id) {
    EventFor(id).Trigger();
}

void EventService::AddListener(std::string_view id, IEventTrigger& eventListener) {
    EventFor(id).AddListener(eventListener);
}

void EventService::RemoveListener(std::string_view id, IEventTrigger& eventListener) {
    EventFor(id).RemoveListener(eventListener);
}

}  // namespace corvant::plinth::services::events
