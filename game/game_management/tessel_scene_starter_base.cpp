/*
 * Brings up the services the game's scenes rely on and keeps references to them in members, apart
 * from the room builder. InitializeServices passes straight on to InitializeDefaultServices, which
 * requests services without needs ahead of those built on them. The hand-over lambdas dereference
 * members filled by earlier lines, so a request can move up only as far as the last service its
 * lambda uses.
 */
#include "game/game_management/tessel_scene_starter_base.h"

#include "framework/services/audio/audio_service.h"
#include "framework/services/events/event_service.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/layering/layering_service.h"
#include "framework/services/persistence/persistence_service.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "game/analytics/analytics_service.h"
#include "game/customization/customization_service.h"
#include "game/ingame_scene/rooms/room_builder_service.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/quests/tessel_quest_service.h"
#include "game/save/tessel_save_service.h"
#include "game/store/tessel_store_service.h"
#include "game/tessel_game_service.h"

namespace corvant::tessel::game_management {

using plinth::services::ServiceManager;
namespace ps = plinth::services;

// A derived starter that overrides this has to call it to get the default services, because
// InitializeDefaultServices is private.
void TesselSceneStarterBase::InitializeServices() {
    InitializeDefaultServices();
}

void TesselSceneStarterBase::InitializeDefaultServices() {
    ServiceManager& r = *ServiceManager::Instance();
    flags = r.SafeInitializeService<ps::flags::FlagService>();
    layers = r.SafeInitializeService<ps::layering::LayeringService>();
    popups = r.SafeInitializeService<ps::popups::PopupService>(
        [this](ps::popups::PopupService& s) { s.Prepare(*flags, *layers); });
    eventService = r.SafeInitializeService<ps::events::EventService>();
    audioService = r.SafeInitializeService<ps::audio::AudioService>(
        [this](ps::audio::AudioService& s) { s.Prepare(*eventService); });
    persistence = r.SafeInitializeService<ps::persistence::PersistenceService>();
    // The member save does not hide the namespace here: a name before :: is looked up among
    // namespaces and types only.
    save = r.SafeInitializeService<save::TesselSaveService>(
        [this](save::TesselSaveService& s) { s.Prepare(*persistence); });
    meta = r.SafeInitializeService<metagame::TesselMetagameService>(
        [this](metagame::TesselMetagameService& s) { s.Prepare(*save); });
    quests = r.SafeInitializeService<quests::TesselQuestService>(
        [this](quests::TesselQuestService& s) { s.Prepare(*save); });
    // The longest chain ends just below: persistence, save, meta, store, customization. Each needs
    // the one before it, so these five cannot swap places.
    store = r.SafeInitializeService<store::TesselStoreService>(
        [this](store::TesselStoreService& s) { s.Prepare(*meta, *save); });
    customization = r.SafeInitializeService<customization::CustomizationService>(
        [this](customization::CustomizationService& s) { s.Prepare(*store, *save); });
    analytics = r.SafeInitializeService<analytics::AnalyticsService>();
    gameService = r.SafeInitializeService<TesselGameService>(
        [this](TesselGameService& s) { s.Prepare(*save, *meta, *quests, *analytics); });
    // No member keeps this one, and it takes no hand-over.
    r.SafeInitializeService<ingame_scene::rooms::RoomBuilderService>();
}

}  // namespace corvant::tessel::game_management
