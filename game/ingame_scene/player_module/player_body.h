// PlayerBody: the character's scene component. It links the grid mover, the tail and the two
// trigger volumes (pieces, doors) to the Player, is what hazards hit, and raises the scene events
// designers hang sounds and particles on. The development key P adds ten pieces.
#pragma once

#include <memory>

#include "engine/assets/scene_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec.h"
#include "game/ingame_scene/player_module/i_hittable.h"
#include "grids/grid_input.h"
#include "grids/grid_mover.h"
#include "grids/tail_movement/grid_mover_tail.h"

namespace corvant::tessel::ingame_scene::doors {
class DoorChecker;
}
namespace corvant::tessel::ingame_scene::pieces {
class PieceTrigger;
}

namespace corvant::tessel::ingame_scene::player_module {

class Player;

class PlayerBody : public engine::Component, public IHittable {
  public:
    static constexpr int32_t kDevelopmentPieces = 10;

    // Held for other components; the body does not use it.
    engine::Ref<grids::GridInput> input;
    engine::Ref<grids::GridMover> mover;
    engine::Ref<tail_movement::GridMoverTail> tail;
    engine::Ref<pieces::PieceTrigger> pieceTrigger;
    engine::Ref<doors::DoorChecker> doorTrigger;
    // A child at the character's visual centre; collected pieces fly to it.
    engine::Ref<engine::SceneObject> centerRef;

    engine::SceneEvent PieceCountUp;
    engine::SceneEvent PieceCountDown;
    engine::SceneEvent Dead;

    ~PlayerBody() override;
    void Describe(engine::Fields& f) override;
    void Update() override;

    // Stores the player, makes it the listener of both triggers and watches its count.
    void Init(std::shared_ptr<Player> player);
    void HitBy(hazards::Hazard& hazard) override;
    // Raised by the dead state.
    void OnDead() { Dead.Invoke(); }

    grids::GridMover& Mover() const;
    tail_movement::GridMoverTail& Tail() const;
    Player* player() const { return player_.get(); }
    const std::shared_ptr<Player>& playerShared() const { return player_; }
    pieces::PieceTrigger* PieceTrigger() const;
    doors::DoorChecker* DoorTrigger() const;
    // World position of centerRef (of the body itself when it has none).
    engine::Vec3 Center() const;

  private:
    void OnPieceCountChanged(int32_t endValue, int32_t delta);

    std::shared_ptr<Player> player_;
    engine::EventToken countToken_;
};

}  // namespace corvant::tessel::ingame_scene::player_module
