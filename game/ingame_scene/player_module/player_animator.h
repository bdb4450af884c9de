// PlayerAnimator: turns the character's model to face the direction its mover walks in, with a
// short rotation each time the (whole-number) direction changes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"
#include "grids/grid_mover.h"

namespace corvant::tessel::ingame_scene::player_module {

class PlayerAnimator : public engine::Component {
  public:
    static constexpr float kTurnTime = 0.15f;

    engine::Ref<grids::GridMover> mover;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Update() override;

    // The last facing applied; (99, 99) until one has been.
    engine::Vec2Int direction() const { return direction_; }
    engine::Vec3 baseRot() const { return baseRot_; }

  private:
    engine::Vec2Int direction_{99, 99};
    engine::Vec3 baseRot_;
    engine::Tween turn_;
};

}  // namespace corvant::tessel::ingame_scene::player_module
