/*
 * Exercises Event with lambdas and component methods as subscribers, and reads the order of calls
 * from what they record. Subscribers added or removed during a raise take effect once it has
 * ended, even if it ends by an exception. Components are held weakly, so destroying one also ends
 * its subscription.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

class Listener : public Component {
  public:
    void OnValue(int v) { seen.push_back(v); }
    std::vector<int> seen;
};

TEST(EventTest, SubscribersRunInOrderAndChangesDuringARaiseWaitForItsEnd) {
    Event<int> ev;
    std::vector<std::string> log;
    EventToken second;
    ev.Add([&](int v) {
        log.push_back("first " + std::to_string(v));
        // Runs on each raise, so a further late subscriber waits after every one; the second raise
        // hears just the first of them.
        ev.Add([&](int w) { log.push_back("late " + std::to_string(w)); });
        ev.Remove(second);
    });
    second = ev.Add([&](int v) { log.push_back("second " + std::to_string(v)); });
    ev.Invoke(1);
    // The removed subscriber still hears this raise; the added one does not.
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1"}));
    log.clear();
    ev.Invoke(2);
    EXPECT_EQ(log[0], "first 2");
    EXPECT_EQ(log[1], "late 2");
    EXPECT_EQ(std::count(log.begin(), log.end(), "second 2"), 0);
}

TEST(EventTest, NestedRaiseOfTheSameEventSeesTheSameList) {
    Event<int> ev;
    std::vector<int> seen;
    ev.Add([&](int v) {
        seen.push_back(v);
        if (v == 1) ev.Invoke(2);
    });
    ev.Add([&](int v) { seen.push_back(v * 10); });
    ev.Invoke(1);
    // The inner raise runs to its end inside the first subscriber, so 2 and 20 come before the
    // outer raise's 10.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
}

TEST(EventTest, ComponentSubscribersAreHeldWeaklyAndRemovableByMethod) {
    Engine engine;
    Event<int> ev;
    auto* a = engine.CreateObject("A")->AddComponent<Listener>();
    auto* b = engine.CreateObject("B")->AddComponent<Listener>();
    ev.Add(a, &Listener::OnValue);
    ev.Add(b, &Listener::OnValue);
    ev.Invoke(1);
    EXPECT_TRUE(ev.Remove(b, &Listener::OnValue));
    ev.Invoke(2);
    EXPECT_EQ(b->seen, (std::vector<int>{1}));

    engine.Destroy(&a->sceneObject());
    // Destroy takes effect at the end of a frame, so one has to run before the count drops.
    engine.Frame(0.016f);
    EXPECT_EQ(ev.Count(), 0u);
    ev.Invoke(3);  // must not call into the destroyed listener
}

TEST(EventTest, AThrowingSubscriberLeavesTheEventUsable) {
    Event<> ev;
    int calls = 0;
    bool thrown = false;
    ev.Add([&] {
        ev.Add([&] { ++calls; });
        if (!thrown) {
            thrown = true;
            throw Error("listener failed");
        }
    });
    EXPECT_THROW(ev.Invoke(), Error);
    ev.Invoke();  // the deferred add from the failed raise was applied
    // One, not two: the subscriber added during the second raise has to wait for its end.
    EXPECT_EQ(calls, 1);
}

}  // namespace
