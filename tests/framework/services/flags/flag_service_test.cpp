/*
 * Switches named flags on behalf of different owners and compares the callbacks that come back, in
 * order. The fixture starts a real registry over a temporary assets folder and takes the service
 * from it; Listen builds listeners that append to one shared vector, and Take empties that vector,
 * so a comparison covers only what happened since the previous Take. Later tests change flags and
 * listener lists from inside a callback, throw from one, and step engine frames for waits that are
 * answered later.
 */
#include "framework/services/flags/flag_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/support/service_fixture.h"

namespace {

using corvant::plinth::services::flags::FlagService;
using corvant::plinth::services::flags::internal::FlagListener;

class FlagServiceTest : public ::testing::Test {
  protected:
    // A listener that records its callbacks as "<name>+" and "<name>-".
    std::unique_ptr<FlagListener> Listen(const std::string& name, std::vector<std::string> ids,
                                         std::vector<std::string> inverted = {},
                                         bool autoFire = false) {
        // The callbacks hold the fixture by pointer, so a listener must not outlive it; the name
        // is copied into them, so a temporary string will do.
        return std::make_unique<FlagListener>(
            *flags, [this, name] { events.push_back(name + "+"); },
            [this, name] { events.push_back(name + "-"); }, std::move(ids), std::move(inverted),
            true, autoFire);
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    // Members are built in declaration order: assets needs the engine and the registry needs both,
    // so these three cannot be reordered.
    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    // Not owned here: the service belongs to an object under the registry and goes with the
    // engine.
    FlagService* flags = fwtest::StartRegistry(engine, assets, {R"({"type": "FlagService"})"})
                             .SafeInitializeService<FlagService>();
    std::vector<std::string> events;
    // Only the addresses are used, as two distinct owners; the values are not read.
    int ownerA = 0, ownerB = 0;
};

TEST_F(FlagServiceTest, AFlagIsRaisedWhileAnyOwnerHoldsIt) {
    auto l = Listen("L", {"f"});
    flags->SetFlagToRaisedBy("f", &ownerA);
    flags->SetFlagToRaisedBy("f", &ownerA);  // held once
    // One lower undoes both raises, because an owner either holds the flag or does not. A count
    // per owner would leave the flag raised here.
    flags->SetFlagToLoweredBy("f", &ownerA);
    EXPECT_FALSE(flags->IsRaised("f"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"L+", "L-"}));

    flags->SetFlagToRaisedBy("f", &ownerA);
    flags->SetFlagToRaisedBy("f", &ownerB);
    // ownerB still holds the flag, so no "L-" is recorded, just as the second owner's raise added
    // no second "L+".
    flags->SetFlagToLoweredBy("f", &ownerA);
    EXPECT_TRUE(flags->IsRaised("f"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"L+"}));
    // The last holder lets go; the "L-" this causes is thrown away by the bare Take.
    flags->SetFlagToLoweredBy("f", &ownerB);
    Take();

    // Texts are owners by value; scene objects by identity.
    flags->SetFlagToRaisedBy("f", std::string("popup"));
    // Raised with a std::string and lowered with a literal: the same text is the same owner,
    // whatever type it was passed as.
    flags->SetFlagToLoweredBy("f", "popup");
    auto* obj = engine.CreateObject("Owner");
    flags->SetFlagToRaisedBy("f", obj);
    // Another object is not a holder, so its lower leaves the flag up.
    flags->SetFlagToLoweredBy("f", engine.CreateObject("Other"));
    EXPECT_TRUE(flags->IsRaised("f"));
    flags->SetFlagToLoweredBy("f", obj);
    EXPECT_EQ(Take(), (std::vector<std::string>{"L+", "L-", "L+", "L-"}));
}

TEST_F(FlagServiceTest, UnknownIdsReadLoweredAndOnlyMentionsCreateThem) {
    EXPECT_FALSE(flags->IsRaised("never"));
    // Asking about an id does not add it to the table.
    EXPECT_EQ(flags->FlagCount(), 0u);
    auto l = Listen("L", {"heard"});
    flags->SetFlagToLoweredBy("stranger", &ownerA);  // nobody holds it: nothing happens
    // "heard" was created by the listener and "stranger" by the lower, even though that lower
    // changed no state.
    EXPECT_EQ(flags->FlagCount(), 2u);
    EXPECT_FALSE(flags->IsRaised("stranger"));
    EXPECT_TRUE(Take().empty());
    // Ids are exact and case-sensitive.
    flags->SetFlagToRaisedBy("Heard", &ownerA);
    EXPECT_TRUE(Take().empty());
}

TEST_F(FlagServiceTest, ListenerCombinesNormalAndInvertedFlags) {
    auto ab = Listen("AB", {"a", "b"});
    flags->SetFlagToRaisedBy("a", &ownerA);   // AB+
    // AB counts its raised flags and speaks only on leaving or reaching zero: 0 to 1 gives "AB+",
    // then 2, then 1, and back to 0 gives "AB-".
    flags->SetFlagToRaisedBy("b", &ownerA);   // nothing
    flags->SetFlagToLoweredBy("a", &ownerA);  // nothing
    flags->SetFlagToLoweredBy("b", &ownerA);  // AB-
    EXPECT_EQ(Take(), (std::vector<std::string>{"AB+", "AB-"}));

    // Dropped before "a" is used again, or its events would mix into the comparisons below.
    ab.reset();
    auto c = Listen("C", {}, {"c"});
    // A lowered inverted flag counts as one, so the listener starts raised. No "C+" is recorded,
    // since autoFire is off.
    EXPECT_TRUE(c->IsRaised());  // c is lowered from the start
    flags->SetFlagToRaisedBy("c", &ownerA);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C-"}));

    auto ac = Listen("AC", {"a"}, {"c"});
    EXPECT_FALSE(ac->IsRaised());
    flags->SetFlagToRaisedBy("a", &ownerA);
    // AC goes 0, 1, 2 and then 1 when "a" falls, so it stays raised with a single "AC+". C, which
    // has only the inverted flag, goes from 0 to 1 here.
    flags->SetFlagToLoweredBy("c", &ownerA);  // still raised through a; C+ heard
    flags->SetFlagToLoweredBy("a", &ownerA);
    EXPECT_TRUE(ac->IsRaised());
    EXPECT_EQ(Take(), (std::vector<std::string>{"AC+", "C+"}));

    // Normal listeners are told before inverted ones, each group in registration order.
    auto inv = Listen("inv", {}, {"d"});
    // Registered after inv yet told first, because it is in the normal group.
    auto norm = Listen("norm", {"d"});
    flags->SetFlagToRaisedBy("d", &ownerA);
    EXPECT_EQ(Take(), (std::vector<std::string>{"norm+", "inv-"}));
}

TEST_F(FlagServiceTest, AutoFireReportsTheStateAtStart) {
    // With no flags the count is 0, which autoFire reports as lowered.
    auto none = Listen("none", {}, {}, true);
    flags->SetFlagToRaisedBy("a", &ownerA);
    auto up = Listen("up", {"a"}, {}, true);
    // Starts raised like up, but without autoFire it says nothing about it.
    auto quiet = Listen("quiet", {"a"});
    EXPECT_EQ(Take(), (std::vector<std::string>{"none-", "up+"}));
    EXPECT_EQ(none->raisedFlags(), 0);
    // An id listed twice counts twice and still fires once per transition.
    auto twice = Listen("twice", {"b", "b"});
    // The count jumps from 0 to 2, and only the step away from zero is reported.
    flags->SetFlagToRaisedBy("b", &ownerA);
    EXPECT_EQ(twice->raisedFlags(), 2);
    flags->SetFlagToLoweredBy("b", &ownerA);
    EXPECT_EQ(Take(), (std::vector<std::string>{"twice+", "twice-"}));
}

TEST_F(FlagServiceTest, ListenersAddedOrRemovedDuringANotificationChangeTheListAfterIt) {
    std::unique_ptr<FlagListener> late, added;
    std::unique_ptr<FlagListener> destroyedLater;
    // The callback captures the pointers above by reference, so they must be declared before this
    // listener and filled in before the raise.
    auto first = std::make_unique<FlagListener>(
        *flags,
        [&] {
            events.push_back("first+");
            // Dispose leaves the object alive, so it can still be told in this round; a destroyed
            // listener cannot be called at all.
            late->Dispose();                 // still hears this rise
            destroyedLater.reset();          // gone: hears nothing more
            added = Listen("added", {"f"});  // does not hear this rise
        },
        nullptr, std::vector<std::string>{"f"}, std::vector<std::string>{});
    // These two must register after first, so that their turn is still to come when its callback
    // runs.
    late = Listen("late", {"f"});
    destroyedLater = Listen("destroyed", {"f"});

    flags->SetFlagToRaisedBy("f", &ownerA);
    EXPECT_EQ(Take(), (std::vector<std::string>{"first+", "late+"}));
    EXPECT_EQ(added->raisedFlags(), 1);                    // its start counted the raised flag
    EXPECT_EQ(flags->FindFlag("f")->ListenerCount(), 2u);  // first, added

    flags->SetFlagToLoweredBy("f", &ownerA);
    // first hears the fall too but has no lowered callback, and late has left the list.
    EXPECT_EQ(Take(), (std::vector<std::string>{"added-"}));
}

TEST_F(FlagServiceTest, CallbackThatLowersTheFlagItHearsKeepsTheListsIntact) {
    std::unique_ptr<FlagListener> third;
    bool once = true;
    auto first = std::make_unique<FlagListener>(
        *flags,
        [&] {
            events.push_back("first+");
            // Only the first rise runs the nested part; the raise at the end of the test records
            // "first+" and returns.
            if (!std::exchange(once, false)) return;
            flags->SetFlagToLoweredBy("f", &ownerA);  // nested fall of the same flag
            third = Listen("third", {"f"});           // deferred past the outer rise too
        },
        [&] { events.push_back("first-"); }, std::vector<std::string>{"f"},
        std::vector<std::string>{});
    auto second = Listen("second", {"f"});
    flags->SetFlagToRaisedBy("f", &ownerA);

    // The nested fall reaches `second` before the outer rise does; its count nets to zero.
    EXPECT_EQ(Take(), (std::vector<std::string>{"first+", "first-"}));
    EXPECT_FALSE(flags->IsRaised("f"));
    EXPECT_EQ(first->raisedFlags(), 0);
    // second goes from 0 to -1 in the nested fall and back to 0 when the outer rise resumes, so it
    // records nothing.
    EXPECT_EQ(second->raisedFlags(), 0);
    // Built while the flag was down, it starts at 0; hearing the outer rise as well would have
    // left it at 1.
    EXPECT_EQ(third->raisedFlags(), 0);
    EXPECT_EQ(flags->FindFlag("f")->ListenerCount(), 3u);

    // All three leave zero together, which shows that the nested switch left no count off by one.
    flags->SetFlagToRaisedBy("f", &ownerB);
    EXPECT_EQ(Take(), (std::vector<std::string>{"first+", "second+", "third+"}));
}

TEST_F(FlagServiceTest, FailingCallbackStopsTheNotificationButLeavesNothingLocked) {
    auto thrower = std::make_unique<FlagListener>(
        *flags, [] { throw std::runtime_error("broken screen"); }, nullptr,
        std::vector<std::string>{"f"}, std::vector<std::string>{});
    // Registered behind thrower, so the exception cuts it off.
    auto after = Listen("after", {"f"});
    EXPECT_THROW(flags->SetFlagToRaisedBy("f", &ownerA), std::runtime_error);
    EXPECT_TRUE(Take().empty());  // the rest were not told
    // The flag keeps its new state although telling the listeners failed.
    EXPECT_TRUE(flags->IsRaised("f"));

    // Unlocked: changes apply at once again.
    auto fresh = Listen("fresh", {"f"});
    // fresh is counted at once; had the list stayed locked, it would still be waiting to join.
    EXPECT_EQ(flags->FindFlag("f")->ListenerCount(), 3u);
    thrower.reset();
    EXPECT_EQ(flags->FindFlag("f")->ListenerCount(), 2u);
}

TEST_F(FlagServiceTest, ImmediateWaitsCallBackAtOnceOrInsideTheSwitch) {
    int raisedWait = 0, loweredWait = 0;
    flags->WaitUntilIsRaised({"a"}, [&] { ++raisedWait; });  // a is lowered: at once
    EXPECT_EQ(raisedWait, 1);

    flags->SetFlagToRaisedBy("a", &ownerA);
    flags->SetFlagToRaisedBy("b", &ownerA);
    flags->WaitUntilIsRaised({"a", "b"}, [&] { ++raisedWait; });
    flags->SetFlagToLoweredBy("a", &ownerA);
    // This wait ends when none of its flags is raised, and "b" still is. Lowering "b" then fires
    // it inside that very call.
    EXPECT_EQ(raisedWait, 1);
    flags->SetFlagToLoweredBy("b", &ownerA);  // none raised now
    EXPECT_EQ(raisedWait, 2);
    flags->SetFlagToRaisedBy("a", &ownerA);
    flags->SetFlagToLoweredBy("a", &ownerA);
    EXPECT_EQ(raisedWait, 2);  // once only

    flags->WaitUntilIsLowered({"c"}, [&] { ++loweredWait; });
    EXPECT_EQ(loweredWait, 0);
    flags->SetFlagToRaisedBy("c", &ownerA);
    EXPECT_EQ(loweredWait, 1);
    flags->WaitUntilIsLowered({"c"}, [&] { ++loweredWait; });  // c is raised: at once
    EXPECT_EQ(loweredWait, 2);
    EXPECT_EQ(flags->FindFlag("c")->ListenerCount(), 0u);  // fired waits leave no listener
}

// Runs a piece of test code inside the Update of the next frame.
struct RunInUpdate : engine::Component {
    engine::Function<void()> fn;
    void Update() override {
        // fn is emptied before it is called, so it runs in one frame only and may itself set a new
        // one.
        if (fn) std::exchange(fn, nullptr)();
    }
};

TEST_F(FlagServiceTest, DeferredWaitsCallBackFromTheNextFrameOn) {
    const float dt = 1.f / 60;
    auto* runner = engine.CreateObject("Runner")->AddComponent<RunInUpdate>();
    engine.Frame(dt);
    int onRaised = 0, onLowered = 0;
    flags->SetFlagToRaisedBy("a", &ownerA);
    runner->fn = [&] {
        flags->WaitUntilIsRaisedNonInstant({"a"}, [&] { ++onRaised; });
        flags->WaitUntilIsLoweredNonInstant({"a"}, [&] { ++onLowered; });
    };
    engine.Frame(dt);
    EXPECT_EQ(onRaised, 0);  // never in the frame of the call
    // These waits go by the state found in a later frame: "a" is raised, so the first ends here
    // and the second stays pending.
    engine.Frame(dt);
    EXPECT_EQ(onRaised, 1);
    EXPECT_EQ(onLowered, 0);

    flags->WaitUntilIsRaisedNonInstant({"z"}, [&] { ++onRaised; });
    flags->SetFlagToLoweredBy("a", &ownerA);
    // Several frames show that a finished wait does not repeat, and that the one on the
    // unmentioned "z" keeps waiting.
    for (int i = 0; i < 5; ++i) engine.Frame(dt);
    EXPECT_EQ(onLowered, 1);
    EXPECT_EQ(onRaised, 1);
    flags->SetFlagToRaisedBy("z", &ownerA);
    engine.Frame(dt);
    EXPECT_EQ(onRaised, 2);
}

TEST_F(FlagServiceTest, DiagnosticsWriteTheirLines) {
    engine::CapturingSink log;
    flags->SetFlagToRaisedBy("up", &ownerA);
    flags->SetFlagToLoweredBy("down", &ownerA);
    flags->PrintStates();
    ASSERT_FALSE(log.lines().empty());
    // One log entry holds both flags, raised in red and lowered in grey.
    EXPECT_EQ(log.lines().back().text, "<color=#FF0000>Flag (up): True</color>\n<color=#" +
                                           engine::Color::Grey().ToHexRGB() +
                                           ">Flag (down): False</color>\n");

    auto l = Listen("L", {"up", "down"}, {"up"});
    // The word gives the flag's state, the colour what it does for the listener: "up" is raised in
    // both groups, but green as a normal flag and red as an inverted one.
    l->LogStatus();
    EXPECT_EQ(log.lines().back().text,
              "Normal Flags\nup, <color=green>Raised</color>\ndown, <color=red>Lowered</color>\n"
              "Inverted Flags\nup, <color=red>Raised</color>\n");
}

}  // namespace
