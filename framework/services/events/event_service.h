// EventService: named, parameterless events that designers declare in an EventConfigs asset.
// Scene components fire them by id (FireEvent); listeners subscribe to ids and are called in
// subscription order. Every id used must be defined; an undefined id is an error naming it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_database.h"
#include "framework/services/events/event_configs.h"
#include "framework/services/events/runtime_event.h"
#include "framework/services/service.h"

namespace corvant::plinth::services::events {

class EventService : public Service {
  public:
    void Describe(engine::Fields& f) override { f.Required("configs", configs); }

    void OnEvent(std::string_view id);
    void AddListener(std::string_view id, IEventTrigger& eventListener);
    void RemoveListener(std::string_view id, IEventTrigger& eventListener);

    bool IsDefined(std::string_view id) const { return events_.find(id) != events_.end(); }
    const RuntimeEvent& GetEvent(std::string_view id) const;
    const std::vector<RuntimeEvent*>& debugEvents() const { return debugEvents_; }

    engine::AssetRef<EventConfigs> configs;

  protected:
    void OnSpawned() override;

  private:
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    RuntimeEvent& EventFor(std::string_view id) const;

    std::unordered_map<std::string, std::unique_ptr<RuntimeEvent>, IdHash, std::equal_to<>> events_;
    std::vector<RuntimeEvent*> debugEvents_;
};

}  // namespace corvant::plinth::services::events
