// EventConfigs: the designer's list of event ids. Ids must be distinct and not empty.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/assets/fields.h"

namespace corvant::plinth::services::events {

class EventConfigs : public engine::DataAsset {
  public:
    struct EventDefinition {
        std::string id;
        void Describe(engine::Fields& f) { f.Required("id", id); }
    };

    std::vector<EventDefinition> events;

    void Describe(engine::Fields& f) override { f.Required("events", events); }
    void Validate() override;

    std::span<const EventDefinition> AllEventsDefinitions() const { return events; }
    // Appends a definition (a designer tool).
    void AddEvent(std::string id) { events.push_back({std::move(id)}); }
};

}  // namespace corvant::plinth::services::events
