/*
 * Reads the wanted direction on each update, from the provider or the axes, and narrows it to one
 * step to offer the mover. Awake finds the mover and the provider on the same object, and Start
 * links canMove to the flags. Without a mover Update does nothing.
 */
#include "grids/grid_input.h"

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"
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
    // Both callbacks capture this, so OnDestroy has to dispose of the listener before the
    // component goes.
    flagListener_ = std::make_unique<plinth::services::flags::internal::FlagListener>(
        [this] { canMove = false; }, [this] { canMove = true; }, disablerFlags,
        std::vector<std::string>{}, true, true);
}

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

void GridInput::Update() {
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
    // Only the part across the current movement can turn the mover.
    const Vec2 current = mover->Direction();
    // Moving up with up and right held, wanted (1, 1) becomes (1, 0), a turn to the right. A mover
    // with zero direction matches neither test and keeps both parts.
    if (Vec2::Dot(current, Vec2::Up()) != 0) {
        wanted.y = 0;
    } else if (Vec2::Dot(current, Vec2::Right()) != 0) {
        wanted.x = 0;
    }
    const auto dir = VectorExtensions::GetDirection(wanted);
    // Recorded even when the mover then refuses the turn; no direction gives zero.
    input_ = dir ? VectorExtensions::UnitVector(*dir).ToVec2() : Vec2{};
    if (mover->CanTurnTo(input_)) mover->TurnTo(input_);
}

}  // namespace corvant::grids
