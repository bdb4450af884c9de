/*
 * Connects the player's events to the room chain, the flags, the match record and the popups. Init
 * has to run first: it stores the player and match, subscribes, publishes the scene through
 * IngameSceneLink and then builds the opening rooms. From there control is driven by events: a
 * start request raises the in-match flag and sets the character going, a door advances the spawner
 * and may move the hazard, and a death closes the record and leads to the result popup after a
 * short delay. OnDestroy undoes the link and the subscriptions.
 */
#include "game/ingame_scene/tessel_ingame_scene.h"

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/routines.h"
#include "engine/core/scene_object.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/popups/popup_service.h"
#include "framework/services/service_manager.h"
#include "framework/utils/extensions/general_extensions.h"
#include "game/analytics/analytics_service.h"
#include "game/flag_ids.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/rooms/room_spawner.h"
#include "game/ingame_scene/ui/help_popup.h"
#include "game/ingame_scene/ui/match_result_popup.h"
#include "game/metagame/tessel_match.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "grids/world_grid.h"

namespace corvant::tessel::ingame_scene {

using plinth::services::ServiceManager;

// Constructor and destructor are defined here because the header only forward-declares
// RoomSpawner, and the unique_ptr needs the complete type to delete it.
TesselIngameScene::TesselIngameScene() = default;
TesselIngameScene::~TesselIngameScene() = default;

void TesselIngameScene::Describe(engine::Fields& f) {
    f.Required("configs", configs);
    f.Required("worldGrid", worldGrid);
    f.Required("hazard", hazard);
    f("PlayerDeadEvent", PlayerDeadEvent);
    f("mainHazardMinDistance", mainHazardMinDistance);
    f.Required("roomsParent", roomsParent);
}

grids::WorldGrid& TesselIngameScene::WorldGrid() const {
    if (!worldGrid) throw engine::InvalidOperationError("the in-game scene has no world grid");
    return *worldGrid;
}

// Null before Init, as are the two room getters below, whereas WorldGrid throws when its reference
// is empty.
player_module::PlayerBody* TesselIngameScene::PlayerBody() const {
    return player_ ? player_->Body() : nullptr;
}

rooms::Room* TesselIngameScene::CurrentRoom() const {
    return roomSpawner_ ? roomSpawner_->CurrentRoom() : nullptr;
}

rooms::Room* TesselIngameScene::NextRoom() const {
    return roomSpawner_ ? roomSpawner_->NextRoom() : nullptr;
}

void TesselIngameScene::Init(std::shared_ptr<player_module::Player> player,
                             std::shared_ptr<metagame::TesselMatch> match) {
    if (!player || !match)
        throw engine::InvalidOperationError("the in-game scene needs a player and a match");
    player_ = std::move(player);
    match_ = std::move(match);
    FindServices();
    SetupPlayerEvents();
    // Doors, hazards and pieces look the running scene up as they are built.
    IngameSceneLink::SetActive(this);
    // The member is set before the spawner's Init runs, so objects built during that call can
    // already reach it through the scene. IsNearLiveRooms then answers for the rooms added so far,
    // while CurrentRoom throws until two exist.
    roomSpawner_ =
        std::make_unique<rooms::RoomSpawner>(configs->roomConfigs, WorldGrid(), roomsParent.Get());
    roomSpawner_->Init();
    engine::Log::Info(plinth::utils::extensions::GeneralExtensions::ColoredSingleLine(
        kInitializedLine, engine::Color(1, 0, 1, 1)));
}

void TesselIngameScene::FindServices() {
    game_ = ServiceManager::Get<TesselGameService>();
    popupService_ = ServiceManager::Get<plinth::services::popups::PopupService>();
    flagsService_ = ServiceManager::Get<plinth::services::flags::FlagService>();
    // Analytics may be absent: both calls to it test the reference first.
    analyticsService_ = ServiceManager::Get<analytics::AnalyticsService>();
}

// The callbacks capture this scene, so each token is kept for OnDestroy to remove.
void TesselIngameScene::SetupPlayerEvents() {
    deadToken_ = player_->Died.Add(this, [this] { OnPlayerDead(); });
    doorToken_ = player_->DoorOpened.Add(this, [this] { OnPlayerOpenedDoor(); });
    coinsToken_ = player_->PieceCountChanged.Add(
        this, [this](int32_t end, int32_t delta) { OnPlayerCoinsChanged(end, delta); });
    startToken_ = player_->GameStartRequested.Add(this, [this] { OnGameStartRequested(); });
}

void TesselIngameScene::OnGameStartRequested() {
    // A match is requested once per scene.
    player_->GameStartRequested.Remove(startToken_);
    if (analyticsService_) analyticsService_->OnMatchStart(*match_);
    // Raised in this scene's name and lowered in the same name in OnPlayerDead.
    flagsService_->SetFlagToRaisedBy(FlagIds::GameIsInMatch, this);
    // Fires before the character is set going. On a first run its listeners therefore react while
    // the help popup is still to be closed.
    StartMatch.Invoke();
    if (flagsService_->IsRaised(FlagIds::GameMadeFirstRun)) {
        StartMatchInteraction();
        return;
    }
    // Raised in the game service's name, not the scene's, and never lowered here. It is set before
    // the popup opens, so the character's start waits for OnHidden only this once.
    flagsService_->SetFlagToRaisedBy(FlagIds::GameMadeFirstRun, game_.Get());
    auto* help = popupService_->SpawnOrGetPopup<ui::HelpPopup>();
    help->OnHidden.Add(this, [this](plinth::services::popups::Popup&) { StartMatchInteraction(); });
}

void TesselIngameScene::StartMatchInteraction() {
    if (player_) player_->fsm.OnGameStart();
}

void TesselIngameScene::OnPlayerOpenedDoor() {
    rooms::Room* room = roomSpawner_->Advance();
    if (room) OnRoomChangedTo(*room);
}

// Pulls the hazard up but never down. With a start row of 30 and a distance of 4 the target row is
// 26: a hazard at row 20 is moved there, one at row 28 is left alone. OnNewRoom fires either way,
// after the move.
void TesselIngameScene::OnRoomChangedTo(rooms::Room& currentRoom) {
    const engine::Vec2Int start = currentRoom.StartPosition();
    const engine::Vec2Int target = start - engine::Vec2Int{0, mainHazardMinDistance};
    if (hazard && hazard->GridPos().y < static_cast<float>(target.y)) hazard->MoveTo(target);
    OnNewRoom.Invoke();
}

void TesselIngameScene::OnPlayerCoinsChanged(int32_t, int32_t delta) {
    // Only gains are recorded: a delta of 3 adds 3, while a delta of -5 leaves the match's count
    // as it was.
    if (delta > 0) match_->RegisterCollectedOrbs(delta);
}

void TesselIngameScene::OnPlayerDead() {
    PlayerDeadEvent.Invoke();
    flagsService_->SetFlagToLoweredBy(FlagIds::GameIsInMatch, this);
    // The distance goes in before the match is told of the death, and analytics gets the match
    // only after both.
    match_->RegisterPlayerDistance(player_->DistanceTravelled());
    match_->OnPlayerDead();
    if (analyticsService_) analyticsService_->OnMatchOver(*match_);
    engine::Log::Info(kPlayerDeadLine);
    sceneObject().engine().routines().WaitThenDo(*this, kDeathBeat, [this] { ShowResult(); });
}

void TesselIngameScene::ShowResult() {
    std::shared_ptr<metagame::TesselMatch> match = match_;
    // The cause is turned into a string now, and the match is captured as a shared_ptr, so the
    // popup's callback needs neither this scene nor the player.
    auto* result = popupService_->SpawnOrGetPopup<ui::MatchResultPopup>(
        [match, cause = ui::MatchResultPopup::CauseLine(*player_)](ui::MatchResultPopup& popup) {
            popup.Prepare(*match, cause);
        });
    // The close listener holds a Ref to the game service instead of this scene, and tests it
    // because the service may be gone by the time the popup closes.
    engine::Ref<TesselGameService> game = game_;
    result->AddCloseListener([game] {
        if (game) game->ReloadIngame();
    });
}

bool TesselIngameScene::IsNearLiveRooms(engine::Vec2Int cell, int32_t margin) const {
    return roomSpawner_ && roomSpawner_->IsNearLiveRooms(cell, margin);
}

void TesselIngameScene::OnDestroy() {
    // Cleared only if this scene is still the active one; otherwise a scene that has since
    // registered itself would be lost.
    if (IngameSceneLink::Active() == this) IngameSceneLink::SetActive(nullptr);
    // The player is shared and can outlive this scene, so callbacks left on it would point at a
    // destroyed object.
    if (player_) {
        player_->Died.Remove(deadToken_);
        player_->DoorOpened.Remove(doorToken_);
        player_->PieceCountChanged.Remove(coinsToken_);
        player_->GameStartRequested.Remove(startToken_);
    }
}

}  // namespace corvant::tessel::ingame_scene
