// The two interfaces of the state machine framework: a machine that can be moved into a new
// state, and a state that a machine drives.
#pragma once

#include <memory>

namespace corvant::plinth::state_machines {

template <class TState, class TContext>
class IStateMachine {
  public:
    virtual ~IStateMachine() = default;
    virtual void ChangeStateTo(std::shared_ptr<TState> state) = 0;
};

template <class TState, class TContext>
class IState {
  public:
    virtual ~IState() = default;
    virtual void Init(IStateMachine<TState, TContext>* owner, TContext* context) = 0;
    virtual void OnBegin() = 0;
    virtual void OnEnd() = 0;
    virtual void OnUpdate() = 0;
};

}  // namespace corvant::plinth::state_machines
