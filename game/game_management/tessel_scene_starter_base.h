// TesselSceneStarterBase: requests the game's fourteen services in their fixed order, handing
// each new one the services it depends on, then the effect service that scene events play
// effects through. On a reload every request returns the existing service and no hand-over runs
// again.
#pragma once

#include "engine/core/ref.h"
#include "framework/initialization/scene_starter.h"

namespace corvant::plinth::services::persistence {
class PersistenceService;
}
namespace corvant::plinth::services::flags {
class FlagService;
}
namespace corvant::plinth::services::layering {
class LayeringService;
}
namespace corvant::plinth::services::popups {
class PopupService;
}
namespace corvant::plinth::services::events {
class EventService;
}
namespace corvant::plinth::services::audio {
class AudioService;
}
namespace corvant::tessel {
class TesselGameService;
}
namespace corvant::tessel::save {
class TesselSaveService;
}
namespace corvant::tessel::metagame {
class TesselMetagameService;
}
namespace corvant::tessel::quests {
class TesselQuestService;
}
namespace corvant::tessel::store {
class TesselStoreService;
}
namespace corvant::tessel::customization {
class CustomizationService;
}
namespace corvant::tessel::analytics {
class AnalyticsService;
}

namespace corvant::tessel::game_management {

class TesselSceneStarterBase : public plinth::initialization::SceneStarter {
  protected:
    void InitializeServices() override;

    engine::Ref<TesselGameService> gameService;
    engine::Ref<plinth::services::flags::FlagService> flags;
    engine::Ref<plinth::services::layering::LayeringService> layers;
    engine::Ref<plinth::services::popups::PopupService> popups;
    engine::Ref<plinth::services::events::EventService> eventService;
    engine::Ref<plinth::services::audio::AudioService> audioService;
    engine::Ref<plinth::services::persistence::PersistenceService> persistence;
    engine::Ref<save::TesselSaveService> save;
    engine::Ref<metagame::TesselMetagameService> meta;
    engine::Ref<quests::TesselQuestService> quests;
    engine::Ref<store::TesselStoreService> store;
    engine::Ref<customization::CustomizationService> customization;
    engine::Ref<analytics::AnalyticsService> analytics;

  private:
    void InitializeDefaultServices();
};

}  // namespace corvant::tessel::game_management
