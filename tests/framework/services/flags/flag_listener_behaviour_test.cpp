/*
 * Checks a component that follows flags and reacts to their switches after a delay. A recording
 * subclass notes each reaction with its frame number, and the fixture advances time in fixed steps
 * of 0.1 seconds, so delays can be read as frame counts. The first reaction comes in the first
 * frame without any delay; later ones wait, and a newer switch replaces one still pending.
 */
#include "framework/services/flags/internal/flag_listener_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "framework/services/flags/flag_service.h"
#include "framework/support/service_fixture.h"

namespace {

using corvant::plinth::services::flags::FlagService;
using corvant::plinth::services::flags::internal::FlagListenerBehaviour;

// Kept outside the component so that the record, including "Cleanup", can still be read after the
// component is destroyed.
std::vector<std::string> g_events;

struct Recorder : FlagListenerBehaviour {
    std::vector<std::string>& events = g_events;
    void Init() override { events.push_back("Init"); }
    void Cleanup() override { events.push_back("Cleanup"); }
    void OnRaised() override { events.push_back("raised@" + Now()); }
    void OnLowered() override { events.push_back("lowered@" + Now()); }
    static std::string Now() { return std::to_string(engine::Engine::Current().time().frameCount); }
};

class FlagListenerBehaviourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        // Needed for the test that creates the recorder from a template, where it appears under
        // this name.
        engine::ComponentRegistry::Global().Register<Recorder>("FlagRecorder");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.1f);
    }

    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    FlagService* flags = fwtest::StartRegistry(engine, assets, {R"({"type": "FlagService"})"})
                             .SafeInitializeService<FlagService>();
    int owner = 0;
};

TEST_F(FlagListenerBehaviourTest, OnlyTheLatestSwitchTakesEffectAfterItsDelay) {
    auto* rec = engine.CreateObject("Screen")->AddComponent<Recorder>();
    // The settings are filled in after AddComponent but before the first frame, which is when the
    // component first uses them.
    rec->flagIds = {"menu"};
    rec->raiseDelay = 0.5f;
    rec->lowerDelay = 0.3f;
    Frames(1);  // frame 1: starts lowered, at once
    flags->SetFlagToRaisedBy("menu", &owner);
    Frames(2);
    flags->SetFlagToLoweredBy("menu", &owner);  // within the raise delay: cancels it
    // Frames 4 and 5 bring 0.2 seconds since the lowering, still short of 0.3, so nothing new is
    // recorded yet.
    Frames(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Init", "lowered@1"}));
    Frames(10);
    // The lowering falls due in frame 6, three steps after frame 3. No "raised" appears, since the
    // raise had waited only 0.2 of its 0.5 seconds when it was cancelled.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Init", "lowered@1", "lowered@6"}));
}

TEST_F(FlagListenerBehaviourTest, StartingWhileRaisedReactsAtOnceWhateverTheDelay) {
    flags->SetFlagToRaisedBy("menu", &owner);
    assets.Write("screen.template.json", R"({"name": "Screen", "components": [
        {"type": "FlagRecorder", "flagIds": ["menu"], "invertedFlagIds": ["store"], "raiseDelay": 5}]})");
    auto* rec = engine::Instantiate("screen.template.json")->GetComponent<Recorder>();
    EXPECT_EQ(rec->invertedFlagIds, (std::vector<std::string>{"store"}));
    Frames(1);
    // The delay of 5 seconds would take 50 frames, yet the reaction is there in frame 1.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Init", "raised@1"}));
}

TEST_F(FlagListenerBehaviourTest, DestroyStopsListeningAndThePendingReaction) {
    auto* rec = engine.CreateObject("Screen")->AddComponent<Recorder>();
    rec->flagIds = {"menu"};
    rec->raiseDelay = 0.2f;
    Frames(1);
    flags->SetFlagToRaisedBy("menu", &owner);
    engine::Destroy(&rec->sceneObject());
    // Only 0.1 of the 0.2 seconds have passed, so the raise is still pending when the component
    // goes.
    Frames(1);  // destroyed at the end of this frame
    EXPECT_EQ(flags->FindFlag("menu")->ListenerCount(), 0u);
    flags->SetFlagToLoweredBy("menu", &owner);
    // Five more frames add 0.5 seconds, well past the time at which the raise would have been due.
    Frames(5);
    // The pending reaction died with the component; later switches reached nobody.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Init", "lowered@1", "Cleanup"}));
}

}  // namespace
