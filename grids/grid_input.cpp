/*
 * Polls a wanted direction in each Update, reduces it to a step across the mover's travel, and
 * then turns the mover, stores the turn while the direction is locked, or retries a stored one.
 * Awake fetches the mover and provider that Update relies on, and Start ties canMove to the flags.
 */
#include "grids/grid_input.h"

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "grids/vector_extensions.h"

namespace corvant::grids {

using engine::Vec2;
using plinth::utils::extensions::VectorExtensions;

GridInput::~GridInput() = default;

void GridInput::Describe(engine::Fields& f) {
    f("forceUseTouch", forceUseTouch);
    f("disablerFlags", disablerFlags);
}

void GridInput::Awake() {
    mover_ = GetComponent<GridMover>();
    directionProvider_ = GetComponent<IGridDirectionProvider>();
}

void GridInput::Start() {
    // With no flags to watch nothing could ever disable the input, and no flag service is needed.
    if (disablerFlags.empty()) return;
    flagListener_ = std::make_unique<plinth::services::flags::internal::FlagListener>(
        [this] { canMove = false; }, [this] { canMove = true; }, disablerFlags,
        std::vector<std::string>{}, true, true);
}

// The listener's callbacks capture this component, so it is disposed of and dropped here.
void GridInput::OnDestroy() {
    if (flagListener_) flagListener_->Dispose();
    flagListener_.reset();
}

float GridInput::Hor() const {
    return engine::Input::GetAxisRaw("Horizontal");
}
float GridInput::Vert() const {
    return engine::Input::GetAxisRaw("Vertical");
}

// Moving up (0, 1) with (0.6, 0.8) wanted, y is cleared and (0.6, 0) is left to pick the
// direction; a zero `current` clears neither part.
Vec2 GridInput::Across(Vec2 wanted, Vec2 current) {
    // Only the part across the current movement can turn the mover.
    if (Vec2::Dot(current, Vec2::Up()) != 0) {
        wanted.y = 0;
    } else if (Vec2::Dot(current, Vec2::Right()) != 0) {
        wanted.x = 0;
    }
    const auto dir = VectorExtensions::GetDirection(wanted);
    return dir ? VectorExtensions::UnitVector(*dir).ToVec2() : Vec2{};
}

void GridInput::Update() {
    // While disabled, input_ and a remembered turn keep their last values, and the turn does not
    // age.
    if (!canMove) return;
    GridMover* mover = mover_.Get();
    if (!mover) return;
    Vec2 wanted;
    if (forceUseTouch || engine::Input::touchSupported()) {
        if (IGridDirectionProvider* provider = directionProvider_.Get())
            wanted = provider->Direction();
    } else {
        wanted = {Hor(), Vert()};
    }
    input_ = Across(wanted, mover->Direction());
    if (input_ != Vec2{} && mover->DirectionLocked() && !mover->CanTurnTo(input_)) {
        remembered_ = input_;
        rememberedAt_ = mover->SnappedGridPos();
        rememberedAge_ = 0;
        return;
    }
    // A zero input fails this test because its length is not 1, so letting go of the key still
    // leads to the remembered turn.
    if (mover->CanTurnTo(input_)) {
        mover->TurnTo(input_);
        remembered_ = Vec2{};
        return;
    }
    TakeRememberedTurn(*mover);
}

void GridInput::TakeRememberedTurn(GridMover& mover) {
    if (remembered_ == Vec2{} || mover.DirectionLocked() || !mover.canMove) return;
    // Reached only when the mover is unlocked and moving, so time spent waiting at a lock does not
    // count.
    rememberedAge_ += engine::Time::unscaledDeltaTime();
    if (rememberedAge_ > kTurnMemory) {
        remembered_ = Vec2{};
        return;
    }
    // Not on the cell where the turn was asked (the door's), and not before a centre.
    if (mover.SnappedGridPos() == rememberedAt_ || mover.MoveProgress() < 0) return;
    // The mover's direction may have changed since the request; a turn that no longer fits is kept
    // until it expires.
    if (!mover.CanTurnTo(remembered_)) return;
    mover.TurnTo(remembered_);
    remembered_ = Vec2{};
}

}  // namespace corvant::grids
