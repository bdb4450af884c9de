// TesselIngameSceneStarter: starts the in-game scene once the services are up: makes the player
// and places its mover on the grid, opens a new match, hands both to the scene, then opens the
// main menu and the score display.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "game/game_management/tessel_scene_starter_base.h"

namespace corvant::grids {
class WorldGrid;
}
namespace corvant::tessel::ingame_scene {
class TesselIngameScene;
}
namespace corvant::tessel::ingame_scene::player_module {
class Player;
class PlayerBody;
}  // namespace corvant::tessel::ingame_scene::player_module

namespace corvant::tessel::ingame_scene::initialization {

class TesselIngameSceneStarter : public game_management::TesselSceneStarterBase {
  public:
    engine::Ref<TesselIngameScene> scene;
    engine::Ref<player_module::PlayerBody> playerBody;

    void Describe(engine::Fields& f) override;

  protected:
    void StartScene() override { InitializeScene(); }

  private:
    void InitializeScene();
};

// Makes the player of one scene start and wires it to the character's body on the grid.
class TesselPlayerStarter {
  public:
    TesselPlayerStarter(player_module::PlayerBody& playerBody, grids::WorldGrid& grid)
        : grid_(grid), playerBody_(playerBody) {}
    std::shared_ptr<player_module::Player> StartPlayer();
    static std::shared_ptr<player_module::Player> GeneratePlayer();

  private:
    grids::WorldGrid& grid_;
    player_module::PlayerBody& playerBody_;
};

}  // namespace corvant::tessel::ingame_scene::initialization
