// The framework's small scene components, driven through templates as designers use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/support/temp_assets.h"
#include "framework/utils/handhelds/haptic_feedback_trigger.h"
#include "framework/utils/handhelds/vibration.h"
#include "framework/utils/scripts/lock_transform_position.h"
#include "framework/utils/scripts/simple_trigger.h"
#include "platform/headless/headless_platform.h"

namespace {

using corvant::plinth::utils::handhelds::HapticFeedbackTrigger;
using corvant::plinth::utils::handhelds::Vibration;
using corvant::plinth::utils::scripts::LockTransformPosition;
using corvant::plinth::utils::scripts::SimpleTrigger;

// Builds one object from a list of components and steps the engine by 0.1 s a frame, with
// temporary assets and a headless platform that records vibration requests.
class SceneUtilitiesTest : public ::testing::Test {
  protected:
    // The argument is the inside of a JSON list, so several components are passed separated by
    // commas.
    engine::SceneObject* Build(const std::string& components) {
        assets.Write("thing.template.json",
                     R"({"name": "Thing", "components": [)" + components + "]}");
        // The path is the same for each Build, so the cached template has to go or a second call
        // would get the first one's object.
        assets.db().Clear();
        return engine::Instantiate("thing.template.json");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.1f);
    }
    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    platform::headless::HeadlessPlatform platform;
};

TEST_F(SceneUtilitiesTest, HapticTriggerSendsMillisecondsToTheDevice) {
    engine.SetPlatform(&platform);
    auto* obj = Build(R"({"type": "HapticFeedbackTrigger", "runAtStart": true},
                         {"type": "HapticFeedbackTrigger", "mode": "Pattern", "repeats": 1})");
    Frames(1);
    // The second trigger does not run at start, so it is run by hand. The first one already ran
    // during the frame, which makes it calls[0].
    static_cast<HapticFeedbackTrigger*>(obj->GetComponentAt(1))->Run();
    const auto& calls = platform.recordingVibrator().calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].pattern, (std::vector<int64_t>{100}));
    EXPECT_EQ(calls[1].pattern, (std::vector<int64_t>{100, 200}));
    EXPECT_EQ(calls[1].repeat, 1);
    EXPECT_TRUE(Vibration::HasVibrator());

    engine.SetPlatform(nullptr);  // no device: the request is logged
    engine::CapturingSink log;
    Vibration::Vibrate(250);
    EXPECT_FALSE(Vibration::HasVibrator());
    EXPECT_TRUE(log.Contains("250 ms"));
}

TEST_F(SceneUtilitiesTest, HapticTriggerKeepsItsMinimumIntervalAndVibrationOffSendsNothing) {
    engine.SetPlatform(&platform);
    auto* obj = Build(R"({"type": "HapticFeedbackTrigger", "duration": 0.02, "minInterval": 0.3})");
    auto& trigger = *obj->GetComponent<HapticFeedbackTrigger>();
    // A reference to the recorder's list, so later checks see the calls added since.
    const auto& calls = platform.recordingVibrator().calls;
    Frames(1);
    trigger.Run();
    trigger.Run();  // at once: dropped
    Frames(2);
    trigger.Run();  // 0.2 s later: dropped
    Frames(1);
    // The interval counts from the last vibration that was sent. Were it counted from the dropped
    // try 0.1 s ago, this one would be dropped too.
    trigger.Run();  // 0.3 s after the first
    ASSERT_EQ(calls.size(), 2u);
    // The duration is given in seconds: 0.02 s becomes 20 ms.
    EXPECT_EQ(calls[1].pattern, (std::vector<int64_t>{20}));

    Vibration::SetEnabled(false);
    // The switch is global, so it is turned on again on leaving the test, also when an ASSERT
    // returns early; otherwise later tests would run with vibration off.
    struct On {
        ~On() { Vibration::SetEnabled(true); }
    } restore;
    EXPECT_FALSE(Vibration::IsEnabled());
    ASSERT_EQ(calls.size(), 3u);  // switching off stops what is under way
    EXPECT_TRUE(calls[2].cancel);
    // Half a second is longer than the minimum interval, so it is the switch and not the interval
    // that holds the next Run back.
    Frames(5);
    trigger.Run();
    Vibration::Vibrate({0, 40, 60, 40}, -1);
    Vibration::Cancel();
    // Neither the trigger, nor a direct pattern, nor Cancel reaches the device while vibration is
    // off.
    EXPECT_EQ(calls.size(), 3u);
    Vibration::SetEnabled(true);
    Frames(5);
    trigger.Run();
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(SceneUtilitiesTest, PositionLocksRestoreTheirAxesAfterOtherWork) {
    auto* parent = engine.CreateObject("Parent");
    // Raises the parent so that world and local positions differ: the locked child's local y of 2
    // is 12 in the world.
    parent->SetLocalPosition({0, 10, 0});
    assets.Write("lock.template.json", R"({"name": "Locked", "position": [1, 2, 3], "components": [
        {"type": "LockTransformPosition", "mode": "World", "lockY": true}]})");
    auto* world = engine::Instantiate("lock.template.json", parent);
    assets.Write("local.template.json", R"({"name": "Pinned", "position": [1, 2, 3],
        "components": [{"type": "LockTransformLocalPosition"}]})");
    auto* pinned = engine::Instantiate("local.template.json", parent);
    // Lets both locks note their start positions before anything is moved.
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        world->SetPosition(world->position() + engine::Vec3{1, 1, 1});
        pinned->SetLocalPosition({9, 9, 9});
        Frames(1);
    }
    // Three rounds add 3 to x and z, giving 4 and 6, while y is put back to 12 after each one.
    EXPECT_EQ(world->position(), (engine::Vec3{4, 12, 6}));  // y held at its world start
    // The template names no axis for this lock, and the default holds x, y and z.
    EXPECT_EQ(pinned->localPosition(), (engine::Vec3{1, 2, 3}));

    auto* lock = world->GetComponent<LockTransformPosition>();
    lock->mode = static_cast<LockTransformPosition::Mode>(7);
    // With fail-fast on, the error from the component's update leaves Frame, where the test can
    // catch it.
    engine.SetFailFast(true);
    EXPECT_THROW(Frames(1), engine::NotImplementedError);
}

TEST_F(SceneUtilitiesTest, SelfDestructAndDelayedTriggerRunOnGameTime) {
    auto* doomed = Build(R"({"type": "SelfDestruct", "wait": 0.5})");
    // The Ref turns false when the object is destroyed, so it can be tested afterwards; the plain
    // pointer could not.
    engine::Ref<engine::SceneObject> ref(doomed);
    Frames(5);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);

    auto* popup = engine.CreateObject("Popup", nullptr, false);
    (void)popup;
    // The first trigger fires by itself after 0.3 s and activates the popup, as "value" is left
    // out. The second waits for Fire and switches it off.
    auto* obj = Build(R"({"type": "SimpleTrigger", "delay": 0.3,
                          "trigger": [{"action": "SetActive", "target": "/Popup"}]},
                         {"type": "SimpleTrigger", "autoFire": false,
                          "trigger": [{"action": "SetActive", "target": "/Popup", "value": false}]})");
    Frames(3);
    EXPECT_FALSE(popup->activeSelf());
    Frames(2);
    EXPECT_TRUE(popup->activeSelf());
    static_cast<SimpleTrigger*>(obj->GetComponentAt(1))->Fire();
    Frames(1);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
