#include "game/register_components.h"

#include "engine/assets/component_registry.h"
#include "game/customization/customization_service.h"
#include "game/ingame_scene/doors/door.h"
#include "game/ingame_scene/doors/door_checker.h"
#include "game/ingame_scene/doors/door_hit_box.h"
#include "game/ingame_scene/doors/door_image_switcher.h"
#include "game/ingame_scene/doors/door_material_switcher.h"
#include "game/ingame_scene/rooms/ground_tile_spawn.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/rooms/room_builder_service.h"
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
    registry.Register<ingame_scene::rooms::Room>("Room");
    registry.Register<ingame_scene::rooms::RoomBuilderService>("RoomBuilderService");
    registry.Register<ingame_scene::GroundTileSpawn>("GroundTileSpawn");
    registry.Register<ingame_scene::doors::Door>("Door");
    registry.Register<ingame_scene::doors::DoorChecker>("DoorChecker");
    registry.Register<ingame_scene::doors::DoorHitBox>("DoorHitBox");
    registry.Register<ingame_scene::doors::DoorImageSwitcher>("DoorImageSwitcher");
    registry.Register<ingame_scene::doors::DoorMaterialSwitcher>("DoorMaterialSwitcher");
}

}  // namespace corvant::tessel
