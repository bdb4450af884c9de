// TailElement: one collected piece following the tail's mover. Each frame the tail tells it
// where on the grid it belongs; it glides there with the mover's smoothing time. It grows in
// when it is added and shrinks away when the tail is consumed.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/function.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"
#include "grids/grid_movement_configs.h"
#include "grids/world_grid.h"

namespace corvant::tail_movement {

class GridMoverTail;

class TailElement : public engine::Component {
  public:
    static constexpr float kGrowTime = 0.3f;
    static constexpr float kConsumeTime = 0.05f;

    // Stores the three and grows the element from nothing to its own scale.
    void Init(GridMoverTail& owner, grids::WorldGrid& grid,
              std::shared_ptr<grids::GridMovementConfigs> configs);
    // Glides one frame towards the world position of grid position `pos`.
    void Place(engine::Vec2 pos);
    // Shrinks to nothing, then calls `callback` and destroys its own object.
    void AnimateConsume(engine::Function<void()> callback);

    GridMoverTail* owner() const { return owner_.Get(); }
    engine::Vec3 targetPos() const { return targetPos_; }

  private:
    engine::Ref<GridMoverTail> owner_;
    engine::Ref<grids::WorldGrid> grid_;
    std::shared_ptr<grids::GridMovementConfigs> configs_;
    engine::Vec3 targetPos_;
    engine::Vec3 dampVel_;
    engine::Tween scaling_;
    engine::Function<void()> consumed_;
};

}  // namespace corvant::tail_movement
