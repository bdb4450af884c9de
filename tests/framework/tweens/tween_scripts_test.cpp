/*
 * Runs the tween components the way designers set them up, from JSON templates, and checks their
 * movement frame by frame. The fixture registers the framework's components, puts a template text
 * into the asset database and instantiates it. Wobble and spin start by themselves and repeat, so
 * they are sampled at known points of a round and then stopped or destroyed. Fade and SetScale
 * wait until they are run. Copies of the tween handles are kept where a check must follow the
 * destruction of the component.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/scene_event.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/register_components.h"
#include "framework/tweens/tween_scripts/fade.h"
#include "framework/tweens/tween_scripts/random_wobble.h"
#include "framework/tweens/tween_scripts/set_scale.h"
#include "framework/tweens/tween_scripts/spin.h"
#include "framework/tweens/tween_scripts/wobble.h"

using namespace engine;
using namespace corvant::plinth::tweens::tween_scripts;

namespace {

class TweenScriptsTest : public ::testing::Test {
  protected:
    TweenScriptsTest() {
        engine.SetFailFast(true);
        engine.SetAssets(&assets);
        // The component types must be known before a template can name them in its "type" entries.
        corvant::plinth::RegisterFrameworkComponents(ComponentRegistry::Global());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60.f);
    }
    // The same path is used again by each call, so a second Build in a test replaces the earlier
    // text; objects already built remain.
    SceneObject* Build(const std::string& json) {
        assets.PutTemplateText("tests/tween_scripts.template.json", json);
        return Instantiate("tests/tween_scripts.template.json");
    }
    Engine engine;
    AssetDatabase assets{TESSEL_SOURCE_ASSETS};
};

TEST_F(TweenScriptsTest, WobbleSwingsForeverAndStopPutsItBackExactly) {
    SceneObject* o = Build(R"({ "name": "Coin", "position": [1, 2, 3], "components": [
        { "type": "Wobble", "randomDelayMax": 0, "offset": [0, 1, 0], "halfPeriod": 0.5,
          "loopsBeforeInterval": 2, "appendedInterval": 0.5 } ] })");
    auto* w = o->GetComponent<Wobble>();
    Frames(2);  // starts, then the wobble is built after its (zero) delay
    ASSERT_TRUE(w->initialized);
    EXPECT_EQ(w->startPos, (Vec3{1, 2, 3}));
    // One round is two swings of 0.5 s out and 0.5 s back plus the pause of 0.5 s: 2 * 1 + 0.5 =
    // 2.5.
    EXPECT_FLOAT_EQ(w->tween.Duration(false), 2.5f);
    // 30 frames are one half period, so y should be near 2 + 1 = 3; the tolerance allows for the
    // frame in which the wobble was built.
    Frames(30);
    EXPECT_NEAR(o->localPosition().y, 3.f, 0.02f);  // out at the top of the first swing
    // A round of 2.5 s is 150 frames, so after three rounds the object is back at the same phase.
    Frames(150 * 3);
    EXPECT_TRUE(w->tween.IsActive());  // still going after three rounds
    Frames(17);                        // somewhere in the middle of a swing
    EXPECT_GT(o->localPosition().y, 2.05f);
    w->Stop();
    // Exact equality: Stop writes back the stored start instead of leaving the object where the
    // swing was.
    EXPECT_EQ(o->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(w->tween.IsActive());
    Frames(30);
    EXPECT_EQ(o->localPosition(), (Vec3{1, 2, 3}));

    // ResetTween stops (back on the start) and builds the wobble again from there; Init does
    // nothing once built.
    Frames(20);
    w->ResetTween();
    EXPECT_EQ(o->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(w->startPos, (Vec3{1, 2, 3}));
    // A copy of the handle. It shows by its id that Init built nothing new, and it can still be
    // asked after the component is gone.
    Sequence built = w->tween;
    w->Init();
    EXPECT_EQ(w->tween.id(), built.id());
    Frames(30);
    EXPECT_NEAR(o->localPosition().y, 3.f, 0.02f);
    engine.Destroy(o);
    Frames(1);
    EXPECT_FALSE(built.IsActive());
}

TEST_F(TweenScriptsTest, StopBeforeAnyWobbleLeavesTheObjectAlone) {
    SceneObject* o = Build(R"({ "name": "Idle", "position": [4, 0, 0], "components": [
        { "type": "Wobble", "autoStart": false } ] })");
    Frames(3);
    o->GetComponent<Wobble>()->Stop();
    // No start position was recorded, so Stop has nothing to put back and must not move the
    // object.
    EXPECT_EQ(o->localPosition(), (Vec3{4, 0, 0}));
}

TEST_F(TweenScriptsTest, AnchoredWobbleMovesTheUiElement) {
    SceneObject* o = Build(R"({ "name": "Badge", "components": [
        { "type": "RectTransform", "anchoredPosition": [10, 20] },
        { "type": "RandomWobble", "mode": "AnchoredPos", "delay": {"AlwaysMax": true, "max": 0.1},
          "offset": [5, -5, 9], "halfPeriod": {"min": 0.25, "max": 0.25},
          "appendedInterval": {"max": 0}, "prependedInterval": {"max": 0} } ] })");
    auto* w = o->GetComponent<RandomWobble>();
    auto* rect = o->GetComponent<RectTransform>();
    // Six frames are exactly 0.1 s, but the delay counts from the component's start, so it is not
    // over yet.
    Frames(6);
    EXPECT_FALSE(w->initialized);  // waits out its 0.1 s delay
    Frames(2);
    ASSERT_TRUE(w->initialized);
    // Equal min and max fix the half period at 0.25 s, which is 15 frames. The top is 10 + 5 = 15
    // and 20 - 5 = 15; the z offset of 9 has no place in a 2D position.
    Frames(15);  // about the top of the swing
    EXPECT_NEAR(rect->anchoredPosition().x, 15.f, 0.25f);
    EXPECT_NEAR(rect->anchoredPosition().y, 15.f, 0.25f);
    Frames(5);
    w->Stop();
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{10, 20}));

    // Without a RectTransform the anchored mode is an error naming the object.
    SceneObject* bare = Build(R"({ "name": "Bare", "components": [
        { "type": "Wobble", "mode": "AnchoredPos", "autoStart": false } ] })");
    try {
        // With autoStart off the error arises in this direct call, where the test can catch it.
        bare->GetComponent<Wobble>()->Init();
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("'Bare'"), std::string::npos) << e.what();
    }
}

TEST_F(TweenScriptsTest, SpinTurnsWholeTurnsFromItsStartRotation) {
    SceneObject* o = Build(R"({ "name": "Fan", "components": [
        { "type": "Spin", "period": 1, "loopsBeforeDelay": 2, "mode": "CounterClockwise", "ease": "Linear" } ] })");
    // Set after building but before the first frame, because the spin takes its start rotation
    // when it starts.
    o->SetLocalEulerAngles({0, 30, 0});
    auto* spin = o->GetComponent<Spin>();
    Frames(1);  // Start: the spin begins from here
    ASSERT_TRUE(spin->tween.IsActive());
    EXPECT_FLOAT_EQ(spin->tween.Duration(false), 2.f);
    Frames(15);  // a quarter turn, counter-clockwise
    // A quarter of a 1 s period is 90 degrees, and counter-clockwise lowers the y angle from 30 to
    // -60.
    EXPECT_NEAR(Quat::Angle(o->localRotation(), Quat::Euler(0, 30 - 90, 0)), 0.f, 0.1f);
    // The remaining three quarters of the first turn and five more turns, so the fan is back at
    // its start angle.
    Frames(45 + 60 * 5);
    EXPECT_NEAR(Quat::Angle(o->localRotation(), Quat::Euler(0, 30, 0)), 0.f, 0.1f);
    EXPECT_TRUE(spin->tween.IsActive());
    Sequence running = spin->tween;
    engine.Destroy(o);
    Frames(1);
    EXPECT_FALSE(running.IsActive());
}

TEST_F(TweenScriptsTest, FadeAndSetScaleRunOnDemand) {
    SceneObject* o = Build(R"({ "name": "Popup", "scale": [2, 2, 2], "components": [
        { "type": "CanvasGroup" },
        { "type": "Fade", "target": 0.25, "time": 0.25 },
        { "type": "SetScale", "scale": [1, 3, 1], "time": 0.5 } ] })");
    Frames(1);
    // Scene events call them by name.
    ASSERT_TRUE(ComponentMethods::Global().Invoke(*o->GetComponent<Fade>(), "Run"));
    ASSERT_TRUE(ComponentMethods::Global().Invoke(*o->GetComponent<SetScale>(), "Run"));
    // Half a second covers both the 0.25 s fade and the 0.5 s scaling.
    Frames(30);
    EXPECT_EQ(o->GetComponent<CanvasGroup>()->alpha(), 0.25f);
    EXPECT_EQ(o->localScale(), (Vec3{1, 3, 1}));

    SceneObject* lone = Build(R"({ "name": "Lone", "components": [ { "type": "Fade" } ] })");
    // A Fade without a CanvasGroup can be built; the error comes when it is run.
    EXPECT_THROW(lone->GetComponent<Fade>()->Run(), InvalidOperationError);
}

}  // namespace
