/*
 * Tests an event service that calls listeners by event id, mainly when the list of listeners
 * changes while it is being walked. Listeners append names to a shared list, so the order of
 * delivery can be compared directly. Subscriptions and removals made during a delivery wait until
 * the outermost delivery of that event ends, and the event is locked until then. Further tests
 * cover destroyed and throwing listeners, bad ids, and a component that fires events from a scene.
 */
#include "framework/services/events/event_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/scene_event.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "framework/services/events/event_listener.h"
#include "framework/services/events/fire_event.h"
#include "framework/support/service_fixture.h"

namespace {

using corvant::plinth::services::events::EventListener;
using corvant::plinth::services::events::EventService;
using corvant::plinth::services::events::IEventTrigger;

class EventServiceTest : public ::testing::Test {
  protected:
    // Built on first use and kept, so repeated calls within a test reach the same service. The
    // configuration must be written before the registry starts, because the service refers to it.
    EventService& Service() {
        if (!events) {
            assets.Write("presets/events.json",
                         R"({"events": [{"id": "door-open"}, {"id": "reset"}]})");
            events = fwtest::StartRegistry(
                         engine, assets,
                         {R"({"type": "EventService", "configs": "asset:presets/events.json"})"})
                         .SafeInitializeService<EventService>();
        }
        return *events;
    }
    // The caller owns the result and must keep it: destroying the listener also ends its
    // subscription, so an ignored return value would hear nothing.
    std::unique_ptr<EventListener> Listen(const std::string& name,
                                          const std::string& id = "door-open") {
        return EventListener::CreateAndRegister([this, name] { calls.push_back(name); }, Service(),
                                                {id});
    }

    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    EventService* events = nullptr;
    std::vector<std::string> calls;
};

TEST_F(EventServiceTest, ListenersRunInSubscriptionOrderAndChangesDuringDeliveryWait) {
    Service().OnEvent("door-open");  // nobody listens: nothing happens
    auto a = Listen("A");
    std::unique_ptr<EventListener> c;
    std::unique_ptr<EventListener> self;
    // The callback captures the pointer by reference because it is still empty at this point; it
    // is filled before the first delivery runs.
    self = EventListener::CreateAndRegister(
        [&] {
            calls.push_back("self");
            self->Cleanup();          // still called this time
            if (!c) c = Listen("C");  // not called this time
        },
        Service(), {"door-open"});
    auto b = Listen("B");

    Service().OnEvent("door-open");
    // The exchange empties the list while reading it, so the next comparison sees the second
    // delivery alone.
    EXPECT_EQ(std::exchange(calls, {}), (std::vector<std::string>{"A", "self", "B"}));
    Service().OnEvent("door-open");
    // Both changes have now taken effect: "self" is gone, and C comes last because it subscribed
    // last.
    EXPECT_EQ(std::exchange(calls, {}), (std::vector<std::string>{"A", "B", "C"}));

    // Removing a listener that never subscribed changes nothing.
    EventListener stranger([] {}, Service());
    Service().RemoveListener("door-open", stranger);
    // A, B and C remain; the stranger's removal did not take out anyone else.
    EXPECT_EQ(Service().GetEvent("door-open").ListenerCount(), 3u);
}

TEST_F(EventServiceTest, NestedDeliveryOfTheSameEventDefersChangesToTheOutermost) {
    int depth = 0;
    std::unique_ptr<EventListener> late;
    auto refire = EventListener::CreateAndRegister(
        [&] {
            // Lets only the first call fire again. The nested delivery calls this listener too,
            // and without the guard it would recurse without end.
            if (depth++ > 0) return;
            Service().OnEvent("door-open");
            late = Listen("late");
            // The nested delivery has already finished here, yet the event must stay locked
            // because the outer one is still walking the list.
            EXPECT_TRUE(Service().GetEvent("door-open").locked());
        },
        Service(), {"door-open"});
    auto b = Listen("B");
    Service().OnEvent("door-open");
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "B"}));  // inner delivery, then the outer one
    EXPECT_FALSE(Service().GetEvent("door-open").locked());
    // The three are the refiring listener, B and "late", which joined only after the outer
    // delivery and so is absent from the calls above.
    EXPECT_EQ(Service().GetEvent("door-open").ListenerCount(), 3u);
}

TEST_F(EventServiceTest, FailingOrDestroyedListenersLeaveTheEventUsable) {
    std::unique_ptr<EventListener> victim;
    // Destroys a listener later in the same list in the middle of the delivery.
    auto killer = EventListener::CreateAndRegister([&] { victim.reset(); }, Service(), {"reset"});
    // Subscribed after the killer, so the victim is still waiting for its turn when it is
    // destroyed.
    victim = Listen("victim", "reset");
    // A plain trigger destroyed without unsubscribing is skipped, never called.
    struct Raw : IEventTrigger {
        // Points at the fixture's list, so a wrongly made call would leave "raw" there.
        std::vector<std::string>* calls;
        void OnTriggered() override { calls->push_back("raw"); }
    };
    auto raw = std::make_unique<Raw>();
    raw->calls = &calls;
    Service().AddListener("reset", *raw);
    auto after = Listen("after", "reset");
    raw.reset();
    Service().OnEvent("reset");
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    // The killer and "after" remain; the two destroyed listeners no longer count.
    EXPECT_EQ(Service().GetEvent("reset").ListenerCount(), 2u);

    auto thrower = EventListener::CreateAndRegister([] { throw std::runtime_error("bad sound"); },
                                                    Service(), {"door-open"});
    calls.clear();
    EXPECT_THROW(Service().OnEvent("door-open"), std::runtime_error);
    // The lock must be released even when a listener throws, or later subscriptions to this event
    // would wait forever.
    EXPECT_FALSE(Service().GetEvent("door-open").locked());
    // Destroying the thrower unsubscribes it, so the same event can be fired again without an
    // exception.
    thrower.reset();
    Service().OnEvent("door-open");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventServiceTest, UndefinedAndDuplicateIdsAreErrorsNamingThem) {
    // Runs a call that must throw and checks that the message quotes the unknown id, so each entry
    // point is held to the same standard.
    auto expectMissing = [](auto&& fn) {
        try {
            fn();
            ADD_FAILURE() << "expected a key-not-found error";
        } catch (const engine::KeyNotFoundError& e) {
            EXPECT_NE(std::string(e.what()).find("'nope'"), std::string::npos) << e.what();
        }
    };
    EventListener l([] {}, Service());
    expectMissing([&] { Service().OnEvent("nope"); });
    expectMissing([&] { Service().AddListener("nope", l); });
    expectMissing([&] { Service().RemoveListener("nope", l); });
    expectMissing([&] { l.RegisterEvents({"reset", "nope"}); });
    // Ids are registered in order, so "reset" was already subscribed when "nope" failed, and it
    // stays subscribed.
    EXPECT_EQ(l.ids(), (std::vector<std::string>{"reset"}));

    assets.Write("presets/dup_events.json",
                 R"({"events": [{"id": "a"}, {"id": "b"}, {"id": "a"}]})");
    try {
        assets.db().Load<corvant::plinth::services::events::EventConfigs>(
            "presets/dup_events.json");
        FAIL() << "expected an asset error";
    } catch (const engine::AssetError& e) {
        // Indexes count from zero, so 2 is the third entry: the error points at the repeated "a",
        // not at the first one.
        EXPECT_EQ(e.pointer(), "/events/2/id");
        EXPECT_NE(std::string(e.what()).find("'a' is defined twice"), std::string::npos);
    }
}

TEST_F(EventServiceTest, FireEventFiresAtStartOnlyWithAutoFire) {
    auto l = Listen("heard");
    assets.Write("firer.template.json", R"({"components": [
        {"type": "FireEvent", "eventID": "door-open", "autoFire": true},
        {"type": "FireEvent", "eventID": "door-open"}]})");
    engine::SceneObject* obj = engine::Instantiate("firer.template.json");
    // Creating the object fires nothing yet; the automatic event goes out when the first frame
    // runs, and only from the component with autoFire.
    engine.Frame(1.f / 60);
    EXPECT_EQ(calls.size(), 1u);
    // Calling Fire by name works without autoFire and brings the count from 1 to 2.
    engine::ComponentMethods::Global().Invoke(*obj->GetComponentAt(1), "Fire");
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
