// TesselIngameScene: drives one match. It owns the room chain, listens to the character, turns the
// first turn into the start of the match (after the help screen on the first match of a run),
// pulls the chasing hazard up behind the character at every door, records what the match
// produced, and at the character's death shows the result screen whose closing reloads the scene.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/assets/scene_event.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/ingame_scene/ingame_scene_configs.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"

namespace corvant::grids {
class GridMover;
class WorldGrid;
}  // namespace corvant::grids
namespace corvant::plinth::services::popups {
class PopupService;
}
namespace corvant::plinth::services::flags {
class FlagService;
}
namespace corvant::tessel {
class TesselGameService;
}
namespace corvant::tessel::analytics {
class AnalyticsService;
}
namespace corvant::tessel::metagame {
class TesselMatch;
}
namespace corvant::tessel::ingame_scene::rooms {
class Room;
class RoomSpawner;
}  // namespace corvant::tessel::ingame_scene::rooms
namespace corvant::tessel::ingame_scene::player_module {
class Player;
class PlayerBody;
}  // namespace corvant::tessel::ingame_scene::player_module

namespace corvant::tessel::ingame_scene {

class TesselIngameScene : public engine::Component, public player_module::IngameSceneLink {
  public:
    static constexpr const char* kInitializedLine = "Initialized Game Scene";
    static constexpr const char* kPlayerDeadLine = "Player Dead";
    // Seconds between the death and the result screen: the death effect and the camera's shake
    // play over the board where it happened.
    static constexpr float kDeathBeat = 0.6f;

    engine::Event<> StartMatch;
    engine::Event<> OnNewRoom;

    // Designer settings.
    engine::AssetRef<IngameSceneConfigs> configs;
    engine::Ref<grids::WorldGrid> worldGrid;
    engine::Ref<grids::GridMover> hazard;
    engine::SceneEvent PlayerDeadEvent;
    int32_t mainHazardMinDistance = 4;
    engine::Ref<engine::SceneObject> roomsParent;

    TesselIngameScene();
    ~TesselIngameScene() override;
    void Describe(engine::Fields& f) override;
    void OnDestroy() override;

    // Called once by the scene starter with this scene start's player and match.
    void Init(std::shared_ptr<player_module::Player> player,
              std::shared_ptr<metagame::TesselMatch> match);
    void Run() {}

    void OnGameStartRequested();
    void OnPlayerOpenedDoor();
    void OnRoomChangedTo(rooms::Room& currentRoom);
    void OnPlayerDead();
    void ShowResult();

    grids::WorldGrid& WorldGrid() const;
    player_module::Player* player() const { return player_.get(); }
    player_module::PlayerBody* PlayerBody() const;
    metagame::TesselMatch* match() const { return match_.get(); }
    rooms::Room* CurrentRoom() const;
    rooms::Room* NextRoom() const;
    rooms::RoomSpawner* roomSpawner() const { return roomSpawner_.get(); }

    // The seam through which the character, the pieces and the hazards reach the scene.
    grids::WorldGrid& SceneGrid() override { return WorldGrid(); }
    player_module::Player* ScenePlayer() override { return player_.get(); }
    engine::Event<>& SceneStartMatch() override { return StartMatch; }
    bool IsNearLiveRooms(engine::Vec2Int cell, int32_t margin) const override;

  private:
    void FindServices();
    void SetupPlayerEvents();
    void StartMatchInteraction();
    void OnPlayerCoinsChanged(int32_t endValue, int32_t delta);

    std::unique_ptr<rooms::RoomSpawner> roomSpawner_;
    engine::Ref<TesselGameService> game_;
    engine::Ref<plinth::services::popups::PopupService> popupService_;
    engine::Ref<plinth::services::flags::FlagService> flagsService_;
    engine::Ref<analytics::AnalyticsService> analyticsService_;
    std::shared_ptr<player_module::Player> player_;
    std::shared_ptr<metagame::TesselMatch> match_;
    engine::EventToken deadToken_, doorToken_, coinsToken_, startToken_;
};

}  // namespace corvant::tessel::ingame_scene
