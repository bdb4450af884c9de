/*
 * Checks the event list entry by entry and throws at the first bad one, with a pointer to its
 * place in the asset.
 */
#include "framework/services/events/event_configs.h"

#include <set>

#include "engine/core/errors.h"

namespace corvant::plinth::services::events {

void EventConfigs::Validate() {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string pointer = "/events/" + std::to_string(i) + "/id";
        if (events[i].id.empty())
            throw engine::AssetError(assetPath(), pointer, "an event id cannot be empty");
        // insert reports false for an id already seen, so the error points at the later of the two
        // entries.
        if (!seen.insert(events[i].id).second)
            throw engine::AssetError(assetPath(), pointer,
                                     "event id '" + events[i].id + "' is defined twice");
    }
}

}  // namespace corvant::plinth::services::events
