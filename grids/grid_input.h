// GridInput: turns the GridMover of its object from the keyboard's raw axes or, on a touch device
// (or with forceUseTouch), from the object's IGridDirectionProvider. The wanted direction loses
// its component along the mover's current axis and is reduced to one grid direction; the mover
// turns when that is a right-angle turn it accepts. A turn asked while the mover's direction is
// locked (a door opening) is remembered, the most recent one winning, and taken at the first
// cell centre the mover reaches once it may turn again; it is forgotten kTurnMemory seconds after
// turning became possible. While any of disablerFlags is raised the input does nothing.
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
    static constexpr float kTurnMemory = 0.5f;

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
    // The wanted direction as one grid step across the mover's current axis, or zero.
    static engine::Vec2 Across(engine::Vec2 wanted, engine::Vec2 current);
    void TakeRememberedTurn(GridMover& mover);

    engine::Ref<GridMover> mover_;
    engine::Ref<IGridDirectionProvider> directionProvider_;
    engine::Vec2 input_;
    engine::Vec2 remembered_;      // a turn refused by a locked mover, or zero
    engine::Vec2Int rememberedAt_;  // the cell the mover stood on then
    float rememberedAge_ = 0;      // seconds since the mover could take it
    std::unique_ptr<plinth::services::flags::internal::FlagListener> flagListener_;
};

}  // namespace corvant::grids
