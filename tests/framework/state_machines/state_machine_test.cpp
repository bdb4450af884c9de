/*
 * Runs a small state machine whose states write every Begin, End and Update to a log in their
 * shared context, so that the order of nested transitions can be compared as a list of strings.
 * The starting state moves on to idle from inside its own Begin, an update takes idle to walking,
 * and a call from outside takes walking to dead. A machine has to be begun with a context before
 * it is updated or told to change state, and a state has no context until a machine has begun it;
 * breaking either rule throws an InvalidOperationError.
 */
#include "framework/state_machines/state_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/state_machines/state.h"

namespace {

using corvant::plinth::state_machines::State;
using corvant::plinth::state_machines::StateMachine;

struct Walker {
    std::vector<std::string> log;
};

class WalkerState : public State<WalkerState, Walker> {
  public:
    explicit WalkerState(std::string name) : name_(std::move(name)) {}
    Walker& PublicContext() const { return Context(); }
    void Hit() { Go("dead"); }

  protected:
    void Begin() override {
        Context().log.push_back(name_ + ".Begin");
        if (name_ == "intro") {
            Go("idle");  // nested: intro ends before its Begin returns
            Context().log.push_back("intro.Begin done");
        }
    }
    void End() override { Context().log.push_back(name_ + ".End"); }
    void Update() override {
        Context().log.push_back(name_ + ".Update");
        // ChangeState ends this state and begins the next before it returns, so the line logged
        // after it comes behind walking.Begin.
        if (name_ == "idle") Go("walking");
        // Still running after being replaced, with its own context.
        Context().log.push_back(name_ + ".Update done");
    }
    void Go(const std::string& next) { ChangeState(std::make_shared<WalkerState>(next)); }

  private:
    std::string name_;
};

class WalkerFsm : public StateMachine<WalkerState, Walker> {
  protected:
    std::shared_ptr<WalkerState> StartingState() override {
        return std::make_shared<WalkerState>("intro");
    }
};

TEST(StateMachineTest, TransitionsRunAtOnceNestedInTheirCaller) {
    Walker walker;
    WalkerFsm fsm;
    fsm.Begin(&walker);
    EXPECT_EQ(walker.log, (std::vector<std::string>{"intro.Begin", "intro.End", "idle.Begin",
                                                    "intro.Begin done"}));
    EXPECT_EQ(fsm.Context(), &walker);

    walker.log.clear();
    // This shared pointer keeps the idle state alive after the machine has replaced it, so its
    // context can still be read below.
    std::shared_ptr<WalkerState> idle = fsm.CurrentState();
    fsm.Update();
    // There is no walking.Update in the list: a state that begins during an update is not updated
    // in the same call.
    EXPECT_EQ(walker.log, (std::vector<std::string>{"idle.Update", "idle.End", "walking.Begin",
                                                    "idle.Update done"}));
    EXPECT_EQ(&idle->PublicContext(), &walker);  // an ended state keeps its context

    // An event handler called on the current state from outside.
    walker.log.clear();
    fsm.CurrentState()->Hit();
    EXPECT_EQ(walker.log, (std::vector<std::string>{"walking.End", "dead.Begin"}));
}

TEST(StateMachineTest, MisuseIsAnInvalidOperation) {
    // No machine has begun this state, so both reading its context and asking for a change must
    // throw.
    WalkerState loose("loose");
    try {
        loose.PublicContext();
        FAIL() << "expected an invalid-operation error";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(),
                     "Tried to access a state's context before it was initialized. A state's "
                     "context can only be "
                     "accessed after it's OnBegin method was called");
    }
    EXPECT_THROW(loose.Hit(), engine::InvalidOperationError);
    WalkerFsm fsm;
    EXPECT_THROW(fsm.Update(), engine::InvalidOperationError);
    EXPECT_THROW(fsm.ChangeStateTo(std::make_shared<WalkerState>("x")),
                 engine::InvalidOperationError);
}

}  // namespace
