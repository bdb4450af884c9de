// PlayerTriggers: scene events on the character's events (death, the start of walking, a piece
// collected or spent), for designers to hang sounds and particles on. It finds the player of the
// running scene when it starts, or as soon as the scene has one.
#pragma once

#include "engine/assets/scene_event.h"
#include "engine/core/component.h"

namespace corvant::tessel::ingame_scene::player_module {

class Player;

class PlayerTriggers : public engine::Component {
  public:
    engine::SceneEvent Dead;
    engine::SceneEvent StartedMoving;
    engine::SceneEvent PieceCollect;
    engine::SceneEvent PieceSpend;

    void Describe(engine::Fields& f) override;
    void Start() override;

    Player* player() const { return player_; }

  private:
    void Subscribe(Player& player);

    // Subscriptions are held weakly by this component: nothing to undo when it goes.
    Player* player_ = nullptr;
};

}  // namespace corvant::tessel::ingame_scene::player_module
