/*
 * Turns events from the mover, the triggers, the hazards and the scene into calls on the current
 * state, which decides whether the character walks, waits at a door or dies. States reach the
 * player through Context() and the mover through its body, so the body must be set before the
 * machine begins. Each way to die records its cause first and then enters the dead state, which
 * raises Died.
 */
#include "game/ingame_scene/player_module/player.h"

#include "engine/core/errors.h"
#include "game/ingame_scene/doors/door.h"
#include "game/ingame_scene/hazards/approaching_hazard.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/pieces/collectable_piece.h"
#include "game/ingame_scene/player_module/player_body.h"

namespace corvant::tessel::ingame_scene::player_module {

using engine::Vec2;

namespace {
constexpr Vec2 kUp{0, 1};
}

// ---- Player ---------------------------------------------------------------------------------

Player::~Player() {
    // The listener added in Init captures this player, so it must not outlive it. Body and mover
    // may already be gone, in which case there is nothing to unhook.
    if (PlayerBody* body = body_.Get())
        if (grids::GridMover* mover = body->mover.Get())
            mover->DirectionChanged.Remove(directionToken_);
}

void Player::Init(PlayerBody& body) {
    // Stored first, because beginning the machine enters the intro state, which reaches for the
    // body's mover at once.
    body_ = &body;
    directionToken_ = body.Mover().DirectionChanged.Add(
        [this](Vec2 from, Vec2 to) { OnMoverDirectionChanged(from, to); });
    fsm.Begin(this);
}

void Player::SetPieceCount(int32_t value) {
    const int32_t old = pieceCount_;
    pieceCount_ = value;
    // The count is already stored, so a listener that calls PieceCount() sees the new value. Going
    // from 5 to 4 raises (4, -1).
    if (!PieceCountChanged.Empty()) PieceCountChanged(value, value - old);
}

float Player::DistanceTravelled() const {
    const PlayerBody* body = body_.Get();
    if (!body) return 0;
    // This is not the path walked: from (0, 0) to (3, 4) gives 5, and walking back to the start
    // gives 0.
    return Vec2::Distance(body->Mover().GridPos(), startingPos);
}

void Player::OnObjectEntered(pieces::CollectablePiece& piece) {
    if (piece.Collected()) return;
    piece.CollectedBy(*this);
    // Such a piece is still collected, and a super one still pays, but the count and the tail stay
    // as they were.
    if (!piece.BecomesTail()) return;
    SetPieceCount(pieceCount_ + 1);
    if (PlayerBody* body = body_.Get()) body->Tail().QueueUpSpawn();
}

void Player::OnObjectEntered(doors::Door& door) {
    // Set before the machine is told, because the idle state's TryEnterDoor reads this field and
    // not the door it is handed.
    currentDoor = &door;
    fsm.OnNewDoor(door);
}

void Player::OnObjectLeft(doors::Door&) {
    currentDoor = nullptr;
}

void Player::FireDoorOpened() {
    if (!DoorOpened.Empty()) DoorOpened();
}
void Player::FireOpeningDoor() {
    if (!StartedOpeningDoor.Empty()) StartedOpeningDoor();
}
void Player::FireStartedMoving() {
    if (!StartedMoving.Empty()) StartedMoving();
}
void Player::FireDead() {
    if (!Died.Empty()) Died();
}

// ---- Fsm ------------------------------------------------------------------------------------

void Player::Fsm::OnGameStart() {
    CurrentState()->OnGameStart();
}
void Player::Fsm::OnDirectionChanged(Vec2 from, Vec2 to) {
    CurrentState()->OnDirectionChanged(from, to);
}
void Player::Fsm::OnHitBy(hazards::Hazard& hazard) {
    CurrentState()->OnHitBy(hazard);
}
void Player::Fsm::OnGiveUp() {
    CurrentState()->OnGiveUp();
}
void Player::Fsm::OnNewDoor(doors::Door& door) {
    CurrentState()->OnNewDoor(door);
}

std::shared_ptr<Player::State> Player::Fsm::Idle() {
    if (!idle_) idle_ = std::make_shared<IdleState>();
    return idle_;
}

std::shared_ptr<Player::State> Player::Fsm::OpeningDoor(doors::Door& door) {
    if (openingDoor_)
        openingDoor_->Reset(door);
    else
        openingDoor_ = std::make_shared<OpeningDoorState>(door);
    return openingDoor_;
}

// ---- states ---------------------------------------------------------------------------------

void Player::State::OnDirectionChanged(Vec2, Vec2) {}
void Player::State::OnDoorInteractionStart(doors::Door*) {}
void Player::State::OnNewDoor(doors::Door&) {}
void Player::State::OnGameStart() {}

void Player::State::OnHitBy(hazards::Hazard& hazard) {
    Player& player = Context();
    // Both causes are written before the state change, since entering the dead state raises Died
    // and its listeners may read them.
    player.causeOfDeath = "hit by " + hazard.sceneObject().name();
    // Walls, spitters and door hazards are all walked into.
    player.deathCause = hazard.IsProjectile() ? DeathCause::Shot
                        : hazard.GetComponent<hazards::ApproachingHazard>() ? DeathCause::RisingWall
                                                                            : DeathCause::Wall;
    ChangeState(std::make_shared<DeadState>());
}

void Player::State::OnGiveUp() {
    Context().causeOfDeath = "gave up";
    Context().deathCause = DeathCause::GaveUp;
    ChangeState(std::make_shared<DeadState>());
}

void Player::State::Update() {
    throw engine::InvalidOperationError("the player's state machine is never updated per frame");
}

void Player::IntroState::Begin() {
    Context().Body()->Mover().canMove = false;
}

void Player::IntroState::OnDirectionChanged(Vec2, Vec2) {
    // Only the first turn asks for the match; later turns made before it starts are ignored here.
    if (firedStart_) return;
    // Raised whether or not anyone listens: the scene subscribes before the first turn.
    Context().GameStartRequested();
    firedStart_ = true;
}

void Player::IntroState::OnGameStart() {
    Player& player = Context();
    // Idle is entered and the mover released before StartedMoving is raised, so its listeners find
    // the character free to walk.
    ChangeState(player.fsm.Idle());
    player.Body()->Mover().canMove = true;
    player.FireStartedMoving();
}

void Player::IdleState::OnNewDoor(doors::Door&) {
    // Covers walking up into a door; a character that reaches it sideways enters later, by turning
    // up, through OnDirectionChanged.
    if (Context().Body()->Mover().Direction() == kUp) TryEnterDoor();
}

void Player::IdleState::OnDirectionChanged(Vec2, Vec2 newDirection) {
    doors::Door* door = Context().currentDoor.Get();
    // The character may still stand in the trigger of a door it has opened; without the opened()
    // test, turning up there would demand the pieces again.
    if (newDirection == kUp && door && !door->opened()) TryEnterDoor();
}

void Player::IdleState::TryEnterDoor() {
    Player& player = Context();
    doors::Door* door = player.currentDoor.Get();
    if (!door) return;
    // Carrying exactly the requirement is enough: a door that wants 5 opens for 5 and kills at 4.
    if (player.PieceCount() < door->Requirement()) {
        player.causeOfDeath = "door wanted " + std::to_string(door->Requirement()) +
                              " pieces, carried " + std::to_string(player.PieceCount());
        player.deathCause = DeathCause::Door;
        player.doorRequired = door->Requirement();
        player.doorCarried = player.PieceCount();
        ChangeState(std::make_shared<DeadState>());
    } else {
        ChangeState(player.fsm.OpeningDoor(*door));
    }
}

Player::OpeningDoorState::OpeningDoorState(doors::Door& door) : currentDoor_(&door) {}

void Player::OpeningDoorState::Reset(doors::Door& door) {
    currentDoor_ = &door;
}

void Player::OpeningDoorState::Begin() {
    Player& player = Context();
    PlayerBody& body = *player.Body();
    doors::Door& door = *currentDoor_;
    body.Mover().SnapForward();
    body.Mover().canMove = false;
    // Turns asked now are kept by the input and taken on the first cell past the door.
    body.Mover().SetDirectionLocked(true);
    player.FireOpeningDoor();
    door.OnOpenStart();
    // The callbacks keep this state alive: the machine may have moved on (a hit) before the tail
    // and the door are done.
    std::shared_ptr<OpeningDoorState> self = shared_from_this();
    // The first callback takes one piece off the count, the second opens the door. With 5 carried
    // and 3 required, three calls of the first leave 2, and listeners see (4, -1), (3, -1) and (2,
    // -1). Both look the door up again, as it is held weakly and may be gone by then.
    body.Tail().ConsumeTail(
        door.Requirement(),
        [self] {
            Player& p = self->Context();
            p.SetPieceCount(p.PieceCount() - 1);
            if (doors::Door* d = self->currentDoor_.Get()) d->ShowConsume();
        },
        [self] {
            if (doors::Door* d = self->currentDoor_.Get())
                d->Open([self] { self->OnDoorOpened(); });
        });
}

void Player::OpeningDoorState::OnDoorOpened() {
    Player& player = Context();
    // A hit while the door opened has already ended the match: the character stays dead where
    // it stands.
    if (player.fsm.CurrentState().get() != this) return;
    player.Body()->Mover().SetDirectionLocked(false);
    player.Body()->Mover().canMove = true;
    // Raised with the mover already free but before the change to idle, so listeners still find
    // the machine in this state.
    player.FireDoorOpened();
    ChangeState(player.fsm.Idle());
}

void Player::DeadState::Begin() {
    Player& player = Context();
    PlayerBody& body = *player.Body();
    // The lock and the stop both stay on: no handler of this state undoes them, and OnDoorOpened
    // returns early when a hit came during the opening.
    body.Mover().SetDirectionLocked(true);
    body.Mover().canMove = false;
    // The body reacts before Died is raised, so listeners find it already stopped and told of the
    // death.
    body.OnDead();
    player.FireDead();
}

}  // namespace corvant::tessel::ingame_scene::player_module
