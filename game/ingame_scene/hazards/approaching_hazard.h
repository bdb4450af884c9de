// ApproachingHazard: the hazard that chases the character up the grid. It waits at startPos
// until the match starts, walks in its mover's direction at its mover's speed, and stands still
// while the character opens a door. The in-game scene pulls it up behind every new room.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "grids/grid_mover.h"

namespace corvant::tessel::ingame_scene::player_module {
class Player;
}

namespace corvant::tessel::ingame_scene::hazards {

class ApproachingHazard : public engine::Component {
  public:
    engine::Ref<grids::GridMover> mover;
    engine::Vec2Int startPos{0, -60};
    engine::Ref<engine::Collider> hitBox;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Start() override;

  private:
    void SubscribeToPlayer(player_module::Player& player);
    void SetMoving(bool moving);
};

}  // namespace corvant::tessel::ingame_scene::hazards
