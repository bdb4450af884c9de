/*
 * Connects the character's scene object to a shared Player. Init stores the player, hands it to
 * the door and piece triggers and subscribes to its count; hazard hits go on to the player's state
 * machine, and count changes come back as scene events. Until Init has run, hits and the
 * development key do nothing.
 */
#include "game/ingame_scene/player_module/player_body.h"

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/requirements.h"
#include "engine/input/input_system.h"
#include "game/ingame_scene/doors/door_checker.h"
#include "game/ingame_scene/pieces/piece_trigger.h"
#include "game/ingame_scene/player_module/player.h"

namespace corvant::tessel::ingame_scene::player_module {

PlayerBody::~PlayerBody() {
    // The callback captures this body, and the shared player may outlive it, so the subscription
    // must end here.
    if (player_) player_->PieceCountChanged.Remove(countToken_);
}

void PlayerBody::Describe(engine::Fields& f) {
    f("input", input);
    f.Required("mover", mover);
    f.Required("tail", tail);
    f.Required("pieceTrigger", pieceTrigger);
    f.Required("doorTrigger", doorTrigger);
    f("centerRef", centerRef);
    f("PieceCountUp", PieceCountUp);
    f("PieceCountDown", PieceCountDown);
    f("Dead", Dead);
}

void PlayerBody::Init(std::shared_ptr<Player> player) {
    if (!player) throw engine::InvalidOperationError("PlayerBody.Init needs a player");
    // A second Init first leaves the old player's event; otherwise that player would go on raising
    // this body's events, and its token would be lost when overwritten below.
    if (player_) player_->PieceCountChanged.Remove(countToken_);
    player_ = std::move(player);
    // The parameter is empty after the move, so everything from here on uses player_. The triggers
    // get a bare pointer while the body keeps shared ownership.
    if (doors::DoorChecker* d = doorTrigger.Get()) d->Init(player_.get());
    if (pieces::PieceTrigger* p = pieceTrigger.Get()) p->Init(player_.get());
    countToken_ = player_->PieceCountChanged.Add(
        this, [this](int32_t endValue, int32_t delta) { OnPieceCountChanged(endValue, delta); });
}

void PlayerBody::HitBy(hazards::Hazard& hazard) {
    if (player_) player_->fsm.OnHitBy(hazard);
}

void PlayerBody::Update() {
    if (player_ && engine::Input::GetKeyDown(engine::KeyCode::P))
        player_->SetPieceCount(player_->PieceCount() + kDevelopmentPieces);
}

void PlayerBody::OnPieceCountChanged(int32_t, int32_t delta) {
    // Only the sign matters: +3 raises the up event once, not three times.
    if (delta > 0) {
        PieceCountUp.Invoke();
    } else {
        PieceCountDown.Invoke();
    }
}

grids::GridMover& PlayerBody::Mover() const {
    return engine::Require(*this, mover.Get(), "its mover");
}

tail_movement::GridMoverTail& PlayerBody::Tail() const {
    return engine::Require(*this, tail.Get(), "its tail");
}

pieces::PieceTrigger* PlayerBody::PieceTrigger() const {
    return pieceTrigger.Get();
}

doors::DoorChecker* PlayerBody::DoorTrigger() const {
    return doorTrigger.Get();
}

engine::Vec3 PlayerBody::Center() const {
    if (const engine::SceneObject* c = centerRef.Get()) return c->position();
    return sceneObject().position();
}

}  // namespace corvant::tessel::ingame_scene::player_module
