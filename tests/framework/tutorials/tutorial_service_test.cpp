// The tutorial service with a small tutorial of the test's own: segments that log what happens
// to them and finish or cancel when the test says so.
#include "framework/services/tutorials/tutorial_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "framework/services/events/event_service.h"
#include "framework/support/service_fixture.h"

namespace {

using namespace corvant::plinth::services;
using namespace corvant::plinth::services::tutorials;

using Log = std::vector<std::string>;

// Carries the settings of one step and builds the running Step from them. The fields
// defaultEventID and allowsQueue in the JSON below are not described here; they come from the base
// class.
class StepAsset : public TutorialSegmentAsset<Log*> {
  public:
    std::string name;
    bool finishAtOnce = false;
    void Describe(engine::Fields& f) override {
        // The base describes its own fields first, so the trigger event and the queue permission
        // are read along with the name.
        TutorialSegmentAsset::Describe(f);
        f.Required("name", name);
        f("finishAtOnce", finishAtOnce);
    }
    // Only declared here because Step is not yet defined; the body follows once Step is a complete
    // type.
    std::unique_ptr<TutorialSegment<Log*>> Build(Log* context) const override;
};

// Writes its life into the shared log as "wait:", "run:" and "cancel:" entries. Done and Abort
// open the protected Finish and Cancel to the test, which thereby decides when a step ends.
class Step : public TutorialSegment<Log*> {
  public:
    Step(Log* log, const StepAsset& asset) : TutorialSegment(log), asset_(asset) {}
    const StepAsset& Asset() const override { return asset_; }
    void Done() { Finish(); }
    void Abort() { Cancel(); }

  protected:
    void AfterEnqueued() override { context->push_back("wait:" + asset_.name); }
    void OnRun() override {
        context->push_back("run:" + asset_.name);
        // Ends the segment while its run call is still on the stack, so the service has to cope
        // with an end that arrives before OnRun returns.
        if (asset_.finishAtOnce) Finish();
    }
    void OnCanceled() override { context->push_back("cancel:" + asset_.name); }

  private:
    // A reference, not a copy: the asset must outlive the step built from it.
    const StepAsset& asset_;
};

std::unique_ptr<TutorialSegment<Log*>> StepAsset::Build(Log* context) const {
    return std::make_unique<Step>(context, *this);
}

// Supplies the service with its configs and with the log as context. The "will:" entries come from
// here and the other step entries from Step, so one log shows the order between service and
// segments.
class StepTutorialService : public TutorialService<Log*, StepAsset> {
  public:
    engine::AssetRef<Configs_t> configs;
    // Steps keep this member's address, so its contents may be swapped out but the vector itself
    // must stay where it is.
    Log log;
    void Describe(engine::Fields& f) override { f.Required("configs", configs); }

  protected:
    const Configs_t& Configs() const override { return *configs; }
    Log* BuildContext() override { return &log; }
    void BuildExtraTutorials() override {}
    void OnWillRunTutorial(Segment& s) override {
        // The cast holds because the segments are made by StepAsset::Build, which returns a Step,
        // and BuildExtraTutorials adds none of another kind.
        log.push_back("will:" + static_cast<Step&>(s).Asset().name);
    }
};

class TutorialServiceTest : public ::testing::Test {
  protected:
    TutorialServiceTest() {
        engine.SetFailFast(true);
        // The type has to be registered before the registry meets "StepTutorialService" in the
        // JSON below.
        engine::ComponentRegistry::Global().Register<StepTutorialService>();
        // These ids must match the defaultEventID of the steps, since an event is what starts a
        // step.
        assets.Write("events.json", R"({"events": [{"id": "a"}, {"id": "b"}, {"id": "c"},
                                                    {"id": "d"}, {"id": "e"}]})");
        assets.Write("steps/a.json", R"({"name": "A", "defaultEventID": "a"})");
        assets.Write("steps/b.json", R"({"name": "B", "defaultEventID": "b"})");
        assets.Write("steps/c.json", R"({"name": "C", "defaultEventID": "c"})");
        // D may not wait in the queue; E, next, finishes inside its own run.
        assets.Write("steps/d.json",
                     R"({"name": "D", "defaultEventID": "d", "allowsQueue": false})");
        assets.Write("steps/e.json",
                     R"({"name": "E", "defaultEventID": "e", "finishAtOnce": true})");
        // The order of this list fixes the indices used by Segment(i): 0 is A, 1 is B, up to 4 for
        // E.
        assets.Write("tutorials.json", R"({"eventTriggeredTutorials": [
            "asset:steps/a.json", "asset:steps/b.json", "asset:steps/c.json",
            "asset:steps/d.json", "asset:steps/e.json"]})");
        auto& registry = fwtest::StartRegistry(
            engine, assets,
            {R"({"type": "EventService", "configs": "asset:events.json"})",
             R"({"type": "StepTutorialService", "configs": "asset:tutorials.json"})"});
        events = registry.SafeInitializeService<events::EventService>();
        // The event service is fetched first because Prepare needs it to hook the steps to their
        // events.
        service = registry.SafeInitializeService<StepTutorialService>(
            [this](StepTutorialService& s) { s.Prepare(*events); });
        // These handlers are added after start-up, so the log begins with what the test itself
        // causes.
        service->BecameBusy.Add([this] { service->log.push_back("busy"); });
        service->BecameIdle.Add([this] { service->log.push_back("idle"); });
    }
    Step& Segment(std::size_t i) { return static_cast<Step&>(*service->tutorialsDebug()[i]); }
    // Returns what was logged since the last call and leaves an empty log, so an expectation
    // covers just the steps taken in between.
    Log Take() { return std::exchange(service->log, {}); }

    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    events::EventService* events = nullptr;
    StepTutorialService* service = nullptr;
};

TEST_F(TutorialServiceTest, SegmentsWaitingInTheQueueRunLastInFirstOut) {
    ASSERT_EQ(service->eventListenersDebug().size(), 5u);
    events->OnEvent("a");
    events->OnEvent("b");
    events->OnEvent("c");
    // A starts at once as nothing is running, and "busy" comes before it. B and C find A active
    // and log only that they wait.
    EXPECT_EQ(Take(), (Log{"busy", "will:A", "run:A", "wait:B", "wait:C"}));
    EXPECT_EQ(service->QueueSize(), 2u);

    Segment(0).Done();
    // C was queued after B but runs first. "busy" is raised again at the handover, with no "idle"
    // between the two.
    EXPECT_EQ(Take(), (Log{"busy", "will:C", "run:C"}));
    Segment(2).Done();
    EXPECT_EQ(Take(), (Log{"busy", "will:B", "run:B"}));
    Segment(1).Done();
    EXPECT_EQ(Take(), (Log{"idle"}));
    EXPECT_FALSE(service->Busy());
    for (std::size_t i : {0u, 1u, 2u}) EXPECT_EQ(Segment(i).CurrentState(), TutorialState::Done);

    // A finished segment never runs again.
    events->OnEvent("a");
    EXPECT_TRUE(Take().empty());
}

TEST_F(TutorialServiceTest, AWaitingSegmentThatCancelsItselfLeavesTheQueueAndNeverRuns) {
    events->OnEvent("a");
    events->OnEvent("b");
    Take();
    Segment(1).Abort();
    EXPECT_EQ(Take(), (Log{"cancel:B"}));
    // Cancelling while waiting removes B from the queue but leaves A active, so there is no "busy"
    // or "idle" entry.
    EXPECT_EQ(service->QueueSize(), 0u);
    EXPECT_EQ(service->ActiveTutorial(), &Segment(0));

    Segment(0).Done();
    EXPECT_EQ(Take(), (Log{"idle"}));
    // The event comes when nothing is running, so it is B's Canceled state that keeps it from
    // starting, not a busy service.
    events->OnEvent("b");
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Segment(1).CurrentState(), TutorialState::Canceled);
}

TEST_F(TutorialServiceTest, ASegmentThatMayNotWaitIsDroppedAndCanStillStartLater) {
    events->OnEvent("a");
    events->OnEvent("d");
    EXPECT_EQ(Take(), (Log{"busy", "will:A", "run:A"}));
    // Dropping D puts it back to Idle, not Canceled, which is why its event can start it later.
    EXPECT_EQ(Segment(3).CurrentState(), TutorialState::Idle);
    EXPECT_EQ(service->QueueSize(), 0u);

    Segment(0).Done();
    events->OnEvent("d");
    EXPECT_EQ(Take(), (Log{"idle", "busy", "will:D", "run:D"}));
    EXPECT_EQ(Segment(3).CurrentState(), TutorialState::Running);
}

TEST_F(TutorialServiceTest, TriggeringARunningOrWaitingSegmentAgainChangesNothing) {
    events->OnEvent("a");
    events->OnEvent("b");
    Take();
    events->OnEvent("a");
    events->OnEvent("b");
    // Not even a second "wait:B" appears, and the queue still holds B once.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(service->QueueSize(), 1u);
    EXPECT_EQ(Segment(0).CurrentState(), TutorialState::Running);
    EXPECT_EQ(Segment(1).CurrentState(), TutorialState::Enqueued);
}

TEST_F(TutorialServiceTest, CancellingOrFinishingHandsOverWithinTheSameCall) {
    // A running segment that cancels hands over like one that finishes; a segment that finishes
    // inside its own run hands over at once.
    events->OnEvent("a");
    events->OnEvent("e");
    events->OnEvent("b");
    Take();
    Segment(0).Abort();
    // E was queued before B, so B is taken first. The whole handover is logged before Abort
    // returns.
    EXPECT_EQ(Take(), (Log{"cancel:A", "busy", "will:B", "run:B"}));
    Segment(1).Done();
    // E starts, finishes in OnRun and leaves an empty queue, so "idle" also falls within this one
    // Done call.
    EXPECT_EQ(Take(), (Log{"busy", "will:E", "run:E", "idle"}));
    EXPECT_EQ(Segment(4).CurrentState(), TutorialState::Done);

    // A segment that reports its end twice cannot end the one running after it.
    events->OnEvent("c");
    events->OnEvent("d");  // may not wait: dropped
    Take();
    // A was cancelled and B is done, so neither is the active segment any more; C must keep
    // running.
    Segment(0).Done();
    Segment(1).Done();
    EXPECT_EQ(service->ActiveTutorial(), &Segment(2));
    EXPECT_TRUE(Take().empty());
}

}  // namespace
