// State: base of the states of a StateMachine. The machine calls OnBegin/OnEnd/OnUpdate, which
// run the protected Begin/End/Update that each state fills in; a state moves the machine on with
// ChangeState and reads the shared context through Context().
#pragma once

#include <memory>

#include "engine/core/errors.h"
#include "framework/state_machines/i_state_machine.h"

namespace corvant::plinth::state_machines {

template <class TState, class TContext>
class State : public IState<TState, TContext> {
  public:
    static constexpr const char* NotInitalizedMessage =
        "Tried to access a state's context before it was initialized. A state's context can only "
        "be accessed "
        "after it's OnBegin method was called";

    void Init(IStateMachine<TState, TContext>* newOwner, TContext* newContext) override {
        owner = newOwner;
        context = newContext;
    }
    void OnBegin() override { Begin(); }
    void OnEnd() override { End(); }
    void OnUpdate() override { Update(); }

  protected:
    virtual void Begin() {}
    virtual void End() {}
    virtual void Update() {}

    void ChangeState(std::shared_ptr<TState> nextState) {
        if (!owner)
            throw engine::InvalidOperationError(
                "ChangeState on a state that no machine has moved into");
        owner->ChangeStateTo(std::move(nextState));
    }

    TContext& Context() const {
        if (!context) throw engine::InvalidOperationError(NotInitalizedMessage);
        return *context;
    }

    // Kept after the state has ended.
    IStateMachine<TState, TContext>* owner = nullptr;
    TContext* context = nullptr;
};

}  // namespace corvant::plinth::state_machines
