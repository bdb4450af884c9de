/*
 * Turns the mover's direction changes into arrow effects. Start collects the four arrows and
 * subscribes to the mover; from then on each change pulses the matching arrow, sorts the four into
 * selectable and unselectable, and advances a counter that switches the glow. Opacity follows the
 * orientation while glow follows the counter, so the two change independently.
 */
#include "game/ingame_scene/player_module/player_tutorial_arrow_controller.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "grids/grid_mover.h"
#include "grids/vector_extensions.h"

namespace corvant::tessel::ingame_scene::player_module {

using plinth::utils::extensions::VectorExtensions;

void PlayerTutorialArrowController::Describe(engine::Fields& f) {
    f.Required("up", up);
    f.Required("down", down);
    f.Required("left", left);
    f.Required("right", right);
    f("swipesBeforeFade", swipesBeforeFade);
    f("playerBody", playerBody);
}

void PlayerTutorialArrowController::Start() {
    // Init has to come first: HideArrows walks allArrows_, which holds only null refs until Init
    // fills it.
    Init();
    HideArrows();
}

void PlayerTutorialArrowController::OnDestroy() {
    // The ref is still null when Init never got as far as the mover, and then there is no
    // subscription to remove.
    if (grids::GridMover* mover = mover_.Get()) mover->DirectionChanged.Remove(turnToken_);
}

PlayerTutorialArrow& PlayerTutorialArrowController::Arrow(
    const engine::Ref<PlayerTutorialArrow>& ref, const char* name) const {
    return engine::Require(*this, ref.Get(), std::string("its ") + name + " arrow");
}

void PlayerTutorialArrowController::Init() {
    allArrows_ = {&Arrow(up, "up"), &Arrow(down, "down"), &Arrow(left, "left"),
                  &Arrow(right, "right")};
    if (!playerBody) playerBody = sceneObject().GetComponentInParent<PlayerBody>();
    PlayerBody& body = engine::Require(*this, playerBody.Get(), "a PlayerBody above it");
    mover_ = &body.Mover();
    turnToken_ =
        mover_->DirectionChanged.Add(this, &PlayerTutorialArrowController::OnDirectionChanged);
}

void PlayerTutorialArrowController::OnDirectionChanged(engine::Vec2 /*from*/, engine::Vec2 to) {
    std::optional<grids::Direction> direction = VectorExtensions::GetDirection(to);
    // A `to` that yields no direction pulses nothing, but it still updates the arrows and counts
    // as a turn.
    if (PlayerTutorialArrow* arrow = GetArrow(direction)) arrow->OnSelected();
    UpdateArrowVisibility(VectorExtensions::GetOrientation(direction));
    OnAnyDirectionChange();
}

void PlayerTutorialArrowController::UpdateArrowVisibility(
    std::optional<grids::Orientation> orientation) {
    for (PlayerTutorialArrow* arrow : SelectableArrows(orientation))
        if (arrow) arrow->OnSelectable();
    for (PlayerTutorialArrow* arrow : UnselectableArrows(orientation))
        if (arrow) arrow->OnUnselectable();
}

void PlayerTutorialArrowController::OnAnyDirectionChange() {
    swipesMade_ += 1;
    // With the default of 4, turn 1 shows the arrows, turn 4 dims them, and turns 2, 3 and 5
    // onward leave the glow alone. The fade is tested first, so with swipesBeforeFade at 1 the
    // first turn dims the arrows without showing them.
    if (swipesMade_ == swipesBeforeFade)
        FadeArrows();
    else if (swipesMade_ == 1)
        ShowArrows();
}

PlayerTutorialArrowController::Arrows PlayerTutorialArrowController::SelectableArrows(
    std::optional<grids::Orientation> currentOrientation) const {
    // Without an orientation all four arrows are selectable, and UnselectableArrows then returns
    // only nulls.
    if (!currentOrientation) return {down.Get(), up.Get(), left.Get(), right.Get()};
    if (*currentOrientation == grids::Orientation::Horizontal)
        return {down.Get(), up.Get(), nullptr, nullptr};
    return {left.Get(), right.Get(), nullptr, nullptr};
}

PlayerTutorialArrowController::Arrows PlayerTutorialArrowController::UnselectableArrows(
    std::optional<grids::Orientation> currentOrientation) const {
    // Builds the complement of SelectableArrows: for Horizontal that gives down and up, so the
    // result is {left, right, null, null}, in the order of allArrows_. `out` starts all null, and
    // n cannot pass 4 because allArrows_ has four places.
    const Arrows selectable = SelectableArrows(currentOrientation);
    Arrows out{};
    std::size_t n = 0;
    for (const auto& ref : allArrows_) {
        PlayerTutorialArrow* arrow = ref.Get();
        if (arrow && std::find(selectable.begin(), selectable.end(), arrow) == selectable.end())
            out[n++] = arrow;
    }
    return out;
}

PlayerTutorialArrow* PlayerTutorialArrowController::GetArrow(
    std::optional<grids::Direction> dir) const {
    if (!dir) return nullptr;
    switch (*dir) {
        case grids::Direction::Left:
            return left.Get();
        case grids::Direction::Right:
            return right.Get();
        case grids::Direction::Up:
            return up.Get();
        case grids::Direction::Down:
            return down.Get();
        default:
            return nullptr;
    }
}

void PlayerTutorialArrowController::HideArrows() {
    for (const auto& arrow : allArrows_)
        if (arrow) arrow->HideInstant();
}

void PlayerTutorialArrowController::FadeArrows() {
    for (const auto& arrow : allArrows_)
        if (arrow) arrow->Fade();
}

void PlayerTutorialArrowController::ShowArrows() {
    for (const auto& arrow : allArrows_)
        if (arrow) arrow->Show();
}

}  // namespace corvant::tessel::ingame_scene::player_module
