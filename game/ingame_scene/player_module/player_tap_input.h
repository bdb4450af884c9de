// PlayerTapInput: tap steering. A tap on the ground (what `mask` lets the ray hit) gives the
// vector from the character to the tapped point in grid axes; GridInput keeps its part across the
// current movement, so tapping beside a character walking up turns it toward that side. A tap
// while a UI element is selected steers nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "grids/i_grid_direction_provider.h"

namespace corvant::tessel::ingame_scene::player_module {

class PlayerTapInput : public engine::Component, public grids::IGridDirectionProvider {
  public:
    // The layers a tap may hit, by name.
    std::vector<std::string> mask;
    // World directions of the grid's x and y axes.
    engine::Vec3 xVec{1, 0, 0};
    engine::Vec3 yVec{0, 0, 1};

    void Describe(engine::Fields& f) override;
    void Update() override;

    engine::Vec2 Direction() const override { return direction_; }
    uint32_t layerMask() const { return layerMask_; }

  private:
    bool TouchHitUi() const;
    engine::Vec2 CalculateVector(engine::Vec3 delta) const;

    uint32_t layerMask_ = 0;
    engine::Vec2 direction_;
};

}  // namespace corvant::tessel::ingame_scene::player_module
