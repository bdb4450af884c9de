// GridInput: turns the GridMover of its object from the keyboard's raw axes or, on a touch device
// (or with forceUseTouch), from the object's IGridDirectionProvider. The wanted direction loses
// its component along the mover's current axis and is reduced to one grid direction; the mover
// turns when that is a right-angle turn it accepts. While any of disablerFlags is raised the
// input does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "framework/services/flags/internal/flag_listener.h"
#include "grids/grid_mover.h"
#include "grids/i_grid_direction_provider.h"

namespace corvant::grids {

class GridInput : public engine::Component {
  public:
    bool forceUseTouch = false;
    std::vector<std::string> disablerFlags;
    bool canMove = true;

    ~GridInput() override;
    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float Hor() const;
    float Vert() const;
    // The last direction asked for (a unit step or zero).
    engine::Vec2 input() const { return input_; }
    GridMover* mover() const { return mover_.Get(); }
    IGridDirectionProvider* directionProvider() const { return directionProvider_.Get(); }

  private:
    engine::Ref<GridMover> mover_;
    engine::Ref<IGridDirectionProvider> directionProvider_;
    engine::Vec2 input_;
    std::unique_ptr<plinth::services::flags::internal::FlagListener> flagListener_;
};

}  // namespace corvant::grids
