#include "game/register_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_event.h"
#include "game/customization/customization_service.h"
#include "game/game_management/register_match_components.h"
#include "game/ingame_scene/camera_module/camera_controller.h"
#include "game/ingame_scene/doors/door.h"
#include "game/ingame_scene/doors/door_checker.h"
#include "game/ingame_scene/doors/door_hit_box.h"
#include "game/ingame_scene/doors/door_image_switcher.h"
#include "game/ingame_scene/doors/door_material_switcher.h"
#include "game/ingame_scene/ground_tile_spawn.h"
#include "game/ingame_scene/hazards/approaching_hazard.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/hazards/hazard_sound.h"
#include "game/ingame_scene/hazards/spitter.h"
#include "game/ingame_scene/hazards/spitter_projectile.h"
#include "game/ingame_scene/hazards/spitter_projectile_hitbox.h"
#include "game/ingame_scene/pieces/collectable_piece.h"
#include "game/ingame_scene/pieces/magnet_attraction.h"
#include "game/ingame_scene/pieces/piece_proxy.h"
#include "game/ingame_scene/pieces/piece_trigger.h"
#include "game/ingame_scene/player_module/player_animator.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/player_module/player_body_skin_changer.h"
#include "game/ingame_scene/player_module/player_checker.h"
#include "game/ingame_scene/player_module/player_draw_path_input.h"
#include "game/ingame_scene/player_module/player_hitbox.h"
#include "game/ingame_scene/player_module/player_piece_counter_text.h"
#include "game/ingame_scene/player_module/player_swipe_input.h"
#include "game/ingame_scene/player_module/player_tap_input.h"
#include "game/ingame_scene/player_module/player_triggers.h"
#include "game/ingame_scene/player_module/player_tutorial_arrow.h"
#include "game/ingame_scene/player_module/player_tutorial_arrow_controller.h"
#include "game/ingame_scene/projectile_segment.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/rooms/room_builder_service.h"
#include "game/ingame_scene/ui/pause_popup.h"
#include "game/ingame_scene/ui/quest_button.h"
#include "game/ingame_scene/ui/settings_popup.h"
#include "game/ingame_scene/ui/share_score_button.h"
#include "game/ingame_scene/ui/skin_button.h"
#include "game/ingame_scene/ui/store_menu_popup.h"
#include "game/ingame_scene/ui/store_popup_button.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/quests/tessel_quest_service.h"
#include "game/save/tessel_save_service.h"
#include "game/store/tessel_store_service.h"
#include "game/ui/daily_quest_display_panel.h"
#include "game/ui/quest_popup.h"
#include "grids/register_components.h"

namespace corvant::tessel {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    grids::RegisterGridComponents(registry);
    game_management::RegisterMatchComponents(registry);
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
    registry.Register<ingame_scene::player_module::PlayerBody>("PlayerBody");
    registry.Register<ingame_scene::player_module::PlayerHitbox>("PlayerHitbox");
    registry.Register<ingame_scene::player_module::PlayerChecker>("PlayerChecker");
    registry.Register<ingame_scene::player_module::PlayerTriggers>("PlayerTriggers");
    registry.Register<ingame_scene::player_module::PlayerAnimator>("PlayerAnimator");
    registry.Register<ingame_scene::player_module::PlayerBodySkinChanger>("PlayerBodySkinChanger");
    registry.Register<ingame_scene::player_module::PlayerPieceCounterText>(
        "PlayerPieceCounterText");
    registry.Register<ingame_scene::player_module::PlayerSwipeInput>("PlayerSwipeInput");
    registry.Register<ingame_scene::player_module::PlayerTapInput>("PlayerTapInput");
    registry.Register<ingame_scene::player_module::PlayerDrawPathInput>("PlayerDrawPathInput");
    registry.Register<ingame_scene::pieces::CollectablePiece>("CollectablePiece");
    registry.Register<ingame_scene::pieces::PieceTrigger>("PieceTrigger");
    registry.Register<ingame_scene::pieces::PieceProxy>("PieceProxy");
    registry.Register<MagnetAttraction>("MagnetAttraction");
    registry.Register<ingame_scene::hazards::Hazard>("Hazard");
    registry.Register<ingame_scene::hazards::ApproachingHazard>("ApproachingHazard");
    registry.Register<ingame_scene::hazards::Spitter>("Spitter");
    registry.Register<ingame_scene::hazards::SpitterProjectile>("SpitterProjectile");
    registry.Register<ingame_scene::hazards::SpitterProjectileHitbox>("SpitterProjectileHitbox");
    registry.Register<ingame_scene::ProjectileSegment>("ProjectileSegment");
    registry.Register<ingame_scene::hazards::HazardSound>("HazardSound");
    registry.Register<ingame_scene::camera_module::CameraController>("CameraController");
    registry.Register<ingame_scene::player_module::PlayerTutorialArrow>("PlayerTutorialArrow");
    registry.Register<ingame_scene::player_module::PlayerTutorialArrowController>(
        "PlayerTutorialArrowController");
    registry.Register<ingame_scene::ui::StoreMenuPopup>("StoreMenuPopup");
    registry.Register<ingame_scene::ui::StorePopupButton>("StorePopupButton");
    registry.Register<ingame_scene::ui::SkinButton>("SkinButton");
    registry.Register<ui::DailyQuestDisplayPanel>("DailyQuestDisplayPanel");
    registry.Register<ui::QuestPopup>("QuestPopup");
    registry.Register<ingame_scene::ui::QuestButton>("QuestButton");
    registry.Register<ingame_scene::ui::PausePopup>("PausePopup");
    registry.Register<ingame_scene::ui::PauseButton>("PauseButton");
    registry.Register<ingame_scene::ui::SettingsPopup>("SettingsPopup");
    registry.Register<ingame_scene::ui::SettingsButton>("SettingsButton");
    registry.Register<ingame_scene::ui::ShareScoreButton>("ShareScoreButton");
    engine::ComponentMethods::Global().Register<ingame_scene::ui::StoreMenuPopup>(
        "StartClosing", &ingame_scene::ui::StoreMenuPopup::StartClosing);
    engine::ComponentMethods::Global().Register<ui::DailyQuestDisplayPanel>(
        "DoCollectSequence", &ui::DailyQuestDisplayPanel::DoCollectSequence);
}

}  // namespace corvant::tessel
