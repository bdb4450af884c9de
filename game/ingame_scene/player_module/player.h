// Player: the character's logic, one per scene start. It holds the carried piece count, the door
// the character stands at, where the match began, the character's events, and the state machine
// that decides everything that happens to the character: it waits in the intro until the first
// turn asks for the match to start, walks in the idle state, stands at a door while the tail is
// consumed into it and the door opens, and ends in the dead state. The machine only reacts to
// events (turns, doors, hits, the start of the match); it has no per-frame work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "framework/state_machines/state.h"
#include "framework/state_machines/state_machine.h"
#include "grids/interactable_objects/i_trigger_listener.h"

namespace corvant::tessel::ingame_scene::doors {
class Door;
}
namespace corvant::tessel::ingame_scene::hazards {
class Hazard;
}
namespace corvant::tessel::ingame_scene::pieces {
class CollectablePiece;
}

namespace corvant::tessel::ingame_scene::player_module {

class PlayerBody;

// (endValue, delta): the new carried count and the new count minus the old one.
using PieceChangeCallback = engine::Event<int32_t, int32_t>;

class Player : public interactable_objects::ITriggerListener<pieces::CollectablePiece>,
               public interactable_objects::ITriggerListener<doors::Door> {
  public:
    class State : public plinth::state_machines::State<State, Player> {
      public:
        virtual void OnDirectionChanged(engine::Vec2 oldDirection, engine::Vec2 newDirection);
        virtual void OnDoorInteractionStart(doors::Door* currentDoor);
        virtual void OnNewDoor(doors::Door& door);
        // Any state but the dead one dies.
        virtual void OnHitBy(hazards::Hazard& hazard);
        // The player gave the match up: any state but the dead one dies.
        virtual void OnGiveUp();
        virtual void OnGameStart();

      protected:
        // The player's machine is never updated per frame.
        void Update() override;
    };

    class IntroState : public State {
      public:
        void OnDirectionChanged(engine::Vec2 oldDirection, engine::Vec2 newDirection) override;
        void OnGameStart() override;
        bool firedStart() const { return firedStart_; }

      protected:
        void Begin() override;

      private:
        bool firedStart_ = false;
    };

    class IdleState : public State {
      public:
        void OnDirectionChanged(engine::Vec2 oldDirection, engine::Vec2 newDirection) override;
        void OnNewDoor(doors::Door& door) override;
        void OnDoorInteractionStart(doors::Door*) override {}

      private:
        void TryEnterDoor();
    };

    class OpeningDoorState : public State, public std::enable_shared_from_this<OpeningDoorState> {
      public:
        explicit OpeningDoorState(doors::Door& door);
        doors::Door* currentDoor() const { return currentDoor_.Get(); }
        // Aims the kept state at the next door before the machine enters it again.
        void Reset(doors::Door& door);

      protected:
        void Begin() override;

      private:
        void OnDoorOpened();
        engine::Ref<doors::Door> currentDoor_;
    };

    class DeadState : public State {
      public:
        void OnHitBy(hazards::Hazard&) override {}
        void OnGiveUp() override {}

      protected:
        void Begin() override;
    };

    class Fsm : public plinth::state_machines::StateMachine<State, Player> {
      public:
        void OnGameStart();
        void OnDirectionChanged(engine::Vec2 from, engine::Vec2 to);
        void OnHitBy(hazards::Hazard& hazard);
        void OnGiveUp();
        void OnNewDoor(doors::Door& door);

        // The idle and door-opening states are made once and entered again at every door, so
        // that passing a door allocates nothing. The door is done with a state before the
        // machine enters it again: idle follows the door's last callback.
        std::shared_ptr<State> Idle();
        std::shared_ptr<State> OpeningDoor(doors::Door& door);

      protected:
        std::shared_ptr<State> StartingState() override { return std::make_shared<IntroState>(); }

      private:
        std::shared_ptr<IdleState> idle_;
        std::shared_ptr<OpeningDoorState> openingDoor_;
    };

    PieceChangeCallback PieceCountChanged;
    engine::Event<> DoorOpened;
    engine::Event<> StartedOpeningDoor;
    engine::Event<> Died;
    engine::Event<> StartedMoving;
    engine::Event<> GameStartRequested;

    Fsm fsm;
    // The door last reported by the door trigger, or none.
    engine::Ref<doors::Door> currentDoor;
    // The grid position at which the match began.
    engine::Vec2 startingPos;
    // What ended the match ("hit by <object>", the door that wanted more pieces, "gave up");
    // empty while the character lives.
    std::string causeOfDeath;
    // The same, as the result screen tells it: the kind, and for a door what it needed and got.
    // Every way into the dead state sets it, so that the result always has a cause to show.
    enum class DeathCause { None, Door, Shot, RisingWall, Wall, GaveUp };
    DeathCause deathCause = DeathCause::None;
    int32_t doorRequired = 0;
    int32_t doorCarried = 0;

    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player() override;

    // Wires the logic to its body: listens to the mover's turns and begins the machine (the intro
    // state stops the mover).
    void Init(PlayerBody& body);
    void RegisterStartPosition(engine::Vec2 gridPos) { startingPos = gridPos; }
    void HitBy(hazards::Hazard& hazard) { fsm.OnHitBy(hazard); }
    // Ends the match as a death with the cause "gave up".
    void GiveUp() { fsm.OnGiveUp(); }

    PlayerBody* Body() const { return body_.Get(); }
    int32_t PieceCount() const { return pieceCount_; }
    // Stores the count, then raises PieceCountChanged(new, new - old) when it has listeners.
    void SetPieceCount(int32_t value);
    // Straight-line distance in cells between the mover's grid position and startingPos.
    float DistanceTravelled() const;

    // The piece trigger: collects the piece, and counts it and grows the tail if it becomes tail.
    void OnObjectEntered(pieces::CollectablePiece& piece) override;
    void OnObjectLeft(pieces::CollectablePiece&) override {}
    // The door trigger.
    void OnObjectEntered(doors::Door& door) override;
    void OnObjectLeft(doors::Door& door) override;

  private:
    void FireDoorOpened();
    void FireOpeningDoor();
    void FireStartedMoving();
    void FireDead();
    void OnMoverDirectionChanged(engine::Vec2 from, engine::Vec2 to) {
        fsm.OnDirectionChanged(from, to);
    }

    engine::Ref<PlayerBody> body_;
    int32_t pieceCount_ = 0;
    engine::EventToken directionToken_;
};

}  // namespace corvant::tessel::ingame_scene::player_module
