/*
 * Hands the component registry the types a match is built from, one Register call per type, and
 * keeps nothing itself. The types come from the plinth framework's scene trigger, the game's own
 * services, and the in-game scene with its UI, particles and grid helpers. Register is given only
 * a type, so a new component needs its declaration included above as well as a line in the
 * function.
 */
#include "game/game_management/register_match_components.h"

#include "engine/assets/component_registry.h"
#include "framework/initialization/scene_starter_trigger.h"
#include "game/analytics/analytics_service.h"
#include "game/tessel_game_service.h"
#include "game/ingame_scene/initialization/tessel_ingame_scene_starter.h"
#include "game/ingame_scene/grid_follow_player.h"
#include "game/ingame_scene/grid_mover_init.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/ingame_scene/ui/currency_indicator.h"
#include "game/ingame_scene/ui/distance_indicator.h"
#include "game/ingame_scene/ui/help_popup.h"
#include "game/ingame_scene/ui/main_menu_ui_popup.h"
#include "game/ingame_scene/ui/match_result_popup.h"
#include "game/ingame_scene/ui/scores_hud_popup.h"
#include "game/ingame_scene/ui/start_game_button.h"
#include "game/ingame_scene/vfx/ground_particles.h"

namespace corvant::tessel::game_management {

void RegisterMatchComponents(engine::ComponentRegistry& registry) {
    registry.Register<plinth::initialization::SceneStarterTrigger>();
    registry.Register<ingame_scene::initialization::TesselIngameSceneStarter>();
    // TesselGameService and AnalyticsService are also requested as services by
    // TesselSceneStarterBase, so both act as component and service.
    registry.Register<TesselGameService>();
    registry.Register<analytics::AnalyticsService>();
    registry.Register<ingame_scene::TesselIngameScene>();
    registry.Register<ingame_scene::ui::MainMenuUiPopup>();
    registry.Register<ingame_scene::ui::ScoresHudPopup>();
    registry.Register<ingame_scene::ui::MatchResultPopup>();
    registry.Register<ingame_scene::ui::HelpPopup>();
    // HelpButton, like HighScoreIndicator below, has no include bearing its name; the declaration
    // arrives through one of the headers above.
    registry.Register<ingame_scene::ui::HelpButton>();
    registry.Register<ingame_scene::ui::StartGameButton>();
    registry.Register<ingame_scene::ui::CurrencyIndicator>();
    registry.Register<ingame_scene::ui::HighScoreIndicator>();
    registry.Register<ingame_scene::ui::DistanceIndicator>();
    registry.Register<ingame_scene::vfx::GroundParticles>();
    registry.Register<ingame_scene::GridMoverInit>();
    registry.Register<ingame_scene::GridFollowPlayer>();
}

}  // namespace corvant::tessel::game_management
