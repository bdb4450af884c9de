#include "game/register_components.h"

#include "engine/assets/component_registry.h"
#include "game/customization/customization_service.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/quests/tessel_quest_service.h"
#include "game/save/tessel_save_service.h"
#include "game/store/tessel_store_service.h"
#include "grids/register_components.h"

namespace corvant::tessel {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    grids::RegisterGridComponents(registry);
    registry.Register<save::TesselSaveService>("TesselSaveService");
    registry.Register<metagame::TesselMetagameService>("TesselMetagameService");
    registry.Register<quests::TesselQuestService>("TesselQuestService");
    registry.Register<store::TesselStoreService>("TesselStoreService");
    registry.Register<customization::CustomizationService>("CustomizationService");
}

}  // namespace corvant::tessel
