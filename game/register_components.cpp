/*
 * Fills the registry it is handed with the game's component types, then ties two method names to
 * member functions. The grid and match modules add their own types first, through the same
 * registry; services, rooms, doors, player, pieces, hazards, camera and UI follow. Types go into
 * the caller's registry, while the method names go into the table behind
 * ComponentMethods::Global(), which the caller does not pass in. A new component needs both its
 * header among the includes and a line in the function.
 */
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
#include "game/ingame_scene/ui/save_replay_button.h"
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

// Has to run before anything looks these types up in the registry. No call here uses the result of
// another; they share nothing but the registry itself.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    grids::RegisterGridComponents(registry);
    game_management::RegisterMatchComponents(registry);
    // Services are registered in the same way as the parts of a scene. TesselQuestService, for
    // one, describes its questConfigs field, so the quest's target and prize can be read as data
    // instead of being set in code.
    registry.Register<save::TesselSaveService>();
    // The game's own class is registered, not the HyperCasualMetagameService template beneath it,
    // because the derived class supplies BuildNewMatch and the store's wallet interface.
    registry.Register<metagame::TesselMetagameService>();
    registry.Register<quests::TesselQuestService>();
    registry.Register<store::TesselStoreService>();
    registry.Register<customization::CustomizationService>();
    registry.Register<ingame_scene::rooms::Room>();
    registry.Register<ingame_scene::rooms::RoomBuilderService>();
    registry.Register<ingame_scene::GroundTileSpawn>();
    registry.Register<ingame_scene::doors::Door>();
    registry.Register<ingame_scene::doors::DoorChecker>();
    registry.Register<ingame_scene::doors::DoorHitBox>();
    registry.Register<ingame_scene::doors::DoorImageSwitcher>();
    registry.Register<ingame_scene::doors::DoorMaterialSwitcher>();
    registry.Register<ingame_scene::player_module::PlayerBody>();
    registry.Register<ingame_scene::player_module::PlayerHitbox>();
    registry.Register<ingame_scene::player_module::PlayerChecker>();
    registry.Register<ingame_scene::player_module::PlayerTriggers>();
    registry.Register<ingame_scene::player_module::PlayerAnimator>();
    registry.Register<ingame_scene::player_module::PlayerBodySkinChanger>();
    registry.Register<ingame_scene::player_module::PlayerPieceCounterText>();
    registry.Register<ingame_scene::player_module::PlayerSwipeInput>();
    registry.Register<ingame_scene::player_module::PlayerTapInput>();
    registry.Register<ingame_scene::player_module::PlayerDrawPathInput>();
    registry.Register<ingame_scene::pieces::CollectablePiece>();
    registry.Register<ingame_scene::pieces::PieceTrigger>();
    registry.Register<ingame_scene::pieces::PieceProxy>();
    // Named without the pieces namespace that its neighbours carry, although its header lies in
    // the same folder; adding the qualifier for symmetry would name a different type.
    registry.Register<MagnetAttraction>();
    registry.Register<ingame_scene::hazards::Hazard>();
    registry.Register<ingame_scene::hazards::ApproachingHazard>();
    registry.Register<ingame_scene::hazards::Spitter>();
    registry.Register<ingame_scene::hazards::SpitterProjectile>();
    registry.Register<ingame_scene::hazards::SpitterProjectileHitbox>();
    registry.Register<ingame_scene::ProjectileSegment>();
    registry.Register<ingame_scene::hazards::HazardSound>();
    registry.Register<ingame_scene::camera_module::CameraController>();
    registry.Register<ingame_scene::player_module::PlayerTutorialArrow>();
    registry.Register<ingame_scene::player_module::PlayerTutorialArrowController>();
    // The popup and the button that opens it are separate types. StorePopupButton has
    // StoreMenuPopup as its template argument, but each still gets a registration of its own.
    registry.Register<ingame_scene::ui::StoreMenuPopup>();
    registry.Register<ingame_scene::ui::StorePopupButton>();
    registry.Register<ingame_scene::ui::SkinButton>();
    // From inside corvant::tessel, ui:: means corvant::tessel::ui, not ingame_scene::ui. The quest
    // panel and popup live in the former, the quest button in the latter.
    registry.Register<ui::DailyQuestDisplayPanel>();
    registry.Register<ui::QuestPopup>();
    registry.Register<ingame_scene::ui::QuestButton>();
    registry.Register<ingame_scene::ui::PausePopup>();
    registry.Register<ingame_scene::ui::PauseButton>();
    registry.Register<ingame_scene::ui::SettingsPopup>();
    registry.Register<ingame_scene::ui::SettingsButton>();
    registry.Register<ingame_scene::ui::ShareScoreButton>();
    registry.Register<ingame_scene::ui::SaveReplayButton>();
    // Data refers to the method by this string, so the string has to stay the same even if the C++
    // method is renamed: the compiler checks the member pointer but not the text. The close
    // control reaches StartClosing this way, and once the slide has ended OnClosed hides the
    // popup.
    engine::ComponentMethods::Global().Register<ingame_scene::ui::StoreMenuPopup>(
        "StartClosing", &ingame_scene::ui::StoreMenuPopup::StartClosing);
    // The same binding for the daily quest panel. The type argument, the text and the member
    // pointer have to agree, and a method that data should call by name needs an entry like this
    // besides its component's registration.
    engine::ComponentMethods::Global().Register<ui::DailyQuestDisplayPanel>(
        "DoCollectSequence", &ui::DailyQuestDisplayPanel::DoCollectSequence);
}

}  // namespace corvant::tessel
