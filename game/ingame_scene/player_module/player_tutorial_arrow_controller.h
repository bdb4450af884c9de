// PlayerTutorialArrowController: drives the four tutorial arrows from the character's turns. The
// arrows stay hidden until the first turn, light up then, and dim after `swipesBeforeFade` turns;
// at every turn the arrow of the new direction pulses, the two across the new walking direction
// (the turns the player can make next) show and the two along it fade out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "game/ingame_scene/player_module/player_tutorial_arrow.h"
#include "grids/direction.h"

namespace corvant::grids {
class GridMover;
}

namespace corvant::tessel::ingame_scene::player_module {

class PlayerBody;

class PlayerTutorialArrowController : public engine::Component {
  public:
    engine::Ref<PlayerTutorialArrow> up;
    engine::Ref<PlayerTutorialArrow> down;
    engine::Ref<PlayerTutorialArrow> left;
    engine::Ref<PlayerTutorialArrow> right;
    // On which turn the arrows dim.
    int32_t swipesBeforeFade = 4;
    // The character whose mover is watched; the nearest one above the controller when not set.
    engine::Ref<PlayerBody> playerBody;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    int32_t swipesMade() const { return swipesMade_; }

  private:
    using Arrows = std::array<PlayerTutorialArrow*, 4>;

    void Init();
    void OnDirectionChanged(engine::Vec2 from, engine::Vec2 to);
    void UpdateArrowVisibility(std::optional<grids::Orientation> orientation);
    void OnAnyDirectionChange();
    // Up to four arrows; the unused places are null.
    Arrows SelectableArrows(std::optional<grids::Orientation> currentOrientation) const;
    Arrows UnselectableArrows(std::optional<grids::Orientation> currentOrientation) const;
    PlayerTutorialArrow* GetArrow(std::optional<grids::Direction> dir) const;
    void HideArrows();
    void FadeArrows();
    void ShowArrows();
    PlayerTutorialArrow& Arrow(const engine::Ref<PlayerTutorialArrow>& ref, const char* name) const;

    std::array<engine::Ref<PlayerTutorialArrow>, 4> allArrows_;
    int32_t swipesMade_ = 0;
    engine::Ref<grids::GridMover> mover_;
    engine::EventToken turnToken_;
};

}  // namespace corvant::tessel::ingame_scene::player_module
