// GridMoverTail: the row of collected pieces that follows a GridMover cell by cell along the path
// it walked. A queued spawn becomes an element at the mover's next grid step, at the end of the
// tail; every frame element i is placed i + 1 cells behind the mover along the recorded path,
// interpolated by the mover's progress through its cell. Consumption (at a door) removes the
// front element, one at a time, each shrinking away, with a callback after each and at the end.
//
// The tail's behaviour is a small state machine: FollowState places the elements and accepts a
// consumption request; ConsumingTailState places them too while it consumes, and refuses a
// second request.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/function.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "framework/state_machines/state.h"
#include "framework/state_machines/state_machine.h"
#include "grids/grid_mover.h"
#include "grids/tail_movement/tail_element.h"
#include "grids/world_grid.h"

namespace corvant::tail_movement {

class GridMoverTail : public engine::Component {
  public:
    using Callback = engine::Function<void()>;

    class State : public plinth::state_machines::State<State, GridMoverTail> {
      public:
        // Raises an invalid-operation error unless the state accepts consumption.
        virtual void OnConsumeStart(int32_t requirement, Callback singleConsumeCallback,
                                    Callback endCallback);

      protected:
        void Update() override;
    };

    class FollowState : public State {
      public:
        void OnConsumeStart(int32_t requirement, Callback singleConsumeCallback,
                            Callback endCallback) override;
    };

    class ConsumingTailState : public State,
                               public std::enable_shared_from_this<ConsumingTailState> {
      public:
        ConsumingTailState(int32_t requirement, Callback singleConsumeCallback,
                           Callback endCallback);
        int32_t requirement() const { return requirement_; }
        // Sets the kept state up for the next consumption before the machine enters it again.
        void Reset(int32_t requirement, Callback singleConsumeCallback, Callback endCallback);

      protected:
        void Begin() override;

      private:
        void CheckAndConsumeNext();
        void RemoveNextTail();
        void OntailRemoved();

        int32_t requirement_;
        Callback singleConsumeCallback_;
        Callback endCallback_;
    };

    class Fsm : public plinth::state_machines::StateMachine<State, GridMoverTail> {
      public:
        void OnConsumeStart(int32_t requirement, Callback singleConsumeCallback,
                            Callback endCallback);

        // Both states are made once and entered again at every door, so that a consumption
        // allocates nothing. A consumption is over (its last element's callback has run) before
        // the machine follows again and can start the next.
        std::shared_ptr<State> Follow();
        std::shared_ptr<State> Consuming(int32_t requirement, Callback singleConsumeCallback,
                                         Callback endCallback);

      protected:
        std::shared_ptr<State> StartingState() override { return Follow(); }

      private:
        std::shared_ptr<FollowState> follow_;
        std::shared_ptr<ConsumingTailState> consuming_;
    };

    engine::TemplateRef tailElementPrototype;

    void Describe(engine::Fields& f) override {
        f.Required("tailElementPrototype", tailElementPrototype);
    }
    void Update() override;

    // Follows `tailMover` on `grid`: listens to its grid steps and begins the machine.
    void Init(grids::GridMover& tailMover, grids::WorldGrid& grid);
    // One more element at a coming grid step.
    void QueueUpSpawn() { ++queuedUpSpawns; }
    // Removes `requirement` elements from the front (see ConsumingTailState).
    void ConsumeTail(int32_t requirement, Callback singleConsumeCallback, Callback endCallback);

    int32_t QueuedUpSpawns() const { return queuedUpSpawns; }
    const std::vector<engine::Vec2Int>& TailPositions() const { return tailPositions; }
    engine::Vec2Int AfterTailPos() const { return afterTailPos; }
    std::size_t ElementCount() const { return tailElements.size(); }
    TailElement* Element(std::size_t index) const { return tailElements[index].Get(); }
    Fsm& fsm() { return fsm_; }

  private:
    void OnGridAdvance(engine::Vec2Int from, engine::Vec2Int to);
    void UpdateTail();
    void IncreaseTail();
    void RemoveLastTailPos();
    void PlaceTailElements();
    grids::GridMover& Mover() const;

    int32_t queuedUpSpawns = 0;
    std::vector<engine::Vec2Int> tailPositions;          // cells the mover left, most recent first
    engine::Vec2Int afterTailPos;                        // the cell just behind the last element
    std::vector<engine::Ref<TailElement>> tailElements;  // front (nearest the mover) first
    engine::Ref<grids::WorldGrid> grid;
    engine::Ref<grids::GridMover> tailMover;
    Fsm fsm_;
};

}  // namespace corvant::tail_movement
