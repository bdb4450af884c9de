// StateMachine: a generic machine in which each state is its own object, handed the machine and
// a shared context, and moves the machine on by handing it the next state object. Transitions
// run at once, nested in whoever asked for them: the old state's End, then the new state
// becomes current, receives owner and context, and Begins.
//
// States are shared objects: the machine keeps the current one, and every call into a state
// (from the machine, or through the pointer CurrentState() returns) holds it alive, so a state
// that changes the machine from inside its own code can finish running after being replaced.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/errors.h"
#include "framework/state_machines/i_state_machine.h"

namespace corvant::plinth::state_machines {

template <class TState, class TContext>
class StateMachine : public IStateMachine<TState, TContext> {
  public:
    ~StateMachine() override = default;

    // Sets the context and moves into the starting state.
    void Begin(TContext* context) {
        context_ = context;
        MoveInto(StartingState());
    }
    // Updates the current state; the machine's owner calls it every frame if it wants updates.
    void Update() {
        std::shared_ptr<TState> state = RequireCurrent("Update");
        state->OnUpdate();
    }
    void ChangeStateTo(std::shared_ptr<TState> newState) override {
        MoveOutOf(RequireCurrent("ChangeStateTo"));
        MoveInto(std::move(newState));
    }

    TContext* Context() const { return context_; }
    std::shared_ptr<TState> CurrentState() const { return currentState_; }

  protected:
    // A new object of the first state.
    virtual std::shared_ptr<TState> StartingState() = 0;

  private:
    std::shared_ptr<TState> RequireCurrent(const char* what) const {
        if (!currentState_)
            throw engine::InvalidOperationError(std::string(what) +
                                                " on a state machine before Begin");
        return currentState_;
    }
    void MoveOutOf(std::shared_ptr<TState> oldState) { oldState->OnEnd(); }
    void MoveInto(std::shared_ptr<TState> newState) {
        currentState_ = newState;
        newState->Init(this, context_);
        newState->OnBegin();
    }

    TContext* context_ = nullptr;
    std::shared_ptr<TState> currentState_;
};

}  // namespace corvant::plinth::state_machines
