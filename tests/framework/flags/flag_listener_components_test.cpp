/*
 * Tests the scene components that follow flags: button and canvas group state, alpha fades,
 * position, offset and rotation tweens, and moves between parents. Objects come from JSON
 * templates or are put together in code, then one frame runs so that the components start and
 * apply the current flag state. After that the tests raise or lower flags; plain switches show at
 * once, while tweens need frames of 0.05 s, so the frame counts follow from the tween durations.
 * Flag ids and setups must be in place before the first frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/layering/ui_services_fixture.h"
#include "framework/services/flags/flag_listeners/button_flag_listener.h"
#include "framework/services/flags/flag_listeners/canvas_group_alpha_by_flags.h"
#include "framework/services/flags/flag_listeners/canvas_group_interaction_by_flags.h"
#include "framework/services/flags/flag_listeners/layer_flag_listener.h"
#include "framework/services/flags/flag_listeners/local_offset_flag_listener.h"
#include "framework/services/flags/flag_listeners/local_rotation_by_flags.h"
#include "framework/services/flags/flag_listeners/positioning_flag_listener.h"
#include "framework/services/layering/ui_layer.h"

namespace {

using namespace corvant::plinth::services::flags::flag_listeners;
using engine::Vec3;

class FlagListenerComponentsTest : public ::testing::Test {
  protected:
    // The result is dropped on purpose: the call is there to have the flag service up before a
    // component looks for it.
    void SetUp() override { ui.Flags(); }
    // Frames of 0.05 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.05f);
    }
    void Raise(const char* id) { ui.Flags().SetFlagToRaisedBy(id, "test"); }
    void Lower(const char* id) { ui.Flags().SetFlagToLoweredBy(id, "test"); }
    // Every call writes to the same path, so the database is cleared to keep an earlier template
    // from being handed out again.
    engine::SceneObject* Build(const std::string& json) {
        ui.assets.Write("built.template.json", json);
        ui.assets.db().Clear();
        return engine::Instantiate("built.template.json");
    }

    engine::Engine engine;
    fwtest::UiServices ui{engine};
};

TEST_F(FlagListenerComponentsTest, ButtonsAndGroupsFollowTheirFlags) {
    // "busy" drives the panel's group and button, "menu" the child's group and its spinner. The
    // child's mode is the reverse of the default: it can be used only while its flag is raised.
    engine::SceneObject* root = Build(R"({ "name": "Panel", "components": [
        { "type": "CanvasGroup" },
        { "type": "CanvasGroupInteractionByFlags", "flagIds": ["busy"] },
        { "type": "Button" }, { "type": "ButtonFlagListener", "flagIds": ["busy"] } ],
      "children": [ { "name": "Menu", "components": [ { "type": "CanvasGroup" },
        { "type": "CanvasGroupInteractionByFlags", "flagIds": ["menu"],
          "mode": "InteractableWhileRaised" },
        { "type": "GenericFlagListener", "flagIds": ["menu"],
          "Raised": [ { "action": "SetActive", "target": "Spinner", "value": true } ],
          "Lowered": [ { "action": "SetActive", "target": "Spinner", "value": false } ] } ],
        "children": [ { "name": "Spinner" } ] } ] })");
    engine::SceneObject* spinner = root->Find("Menu/Spinner");
    auto* group = root->GetComponent<engine::CanvasGroup>();
    auto* button = root->GetComponent<engine::Button>();
    auto* menu = root->Find("Menu")->GetComponent<engine::CanvasGroup>();
    Frames(1);  // the state at start applies at once
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(menu->interactable());
    EXPECT_FALSE(spinner->activeSelf());
    Raise("busy");
    Raise("menu");
    // No frame has run since the flags were raised: these listeners act during the raising call
    // itself.
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(menu->interactable());
    EXPECT_TRUE(spinner->activeSelf());
    Lower("busy");
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(button->interactable());
}

TEST_F(FlagListenerComponentsTest, AnUnknownInteractionModeIsAnErrorWhenTold) {
    // Data cannot name another mode (the loader rejects it); code can.
    EXPECT_THROW(Build(R"({ "components": [ { "type": "CanvasGroup" },
        { "type": "CanvasGroupInteractionByFlags", "mode": 5 } ] })"),
                 engine::AssetError);
    engine::SceneObject* obj = engine.CreateObject("Panel");
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    auto* l = obj->AddComponent<CanvasGroupInteractionByFlags>();
    l->flagIds = {"busy"};
    l->mode = static_cast<CanvasGroupInteractionByFlags::Mode>(5);
    // The sink has to exist before the first frame, because the start is where the bad mode is
    // logged.
    engine::CapturingSink log;
    Frames(1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "mode 5"), 1u);
    // At the start the bad mode is only logged, but on a later switch it throws through to the
    // code that raised the flag. The group is left as it was.
    EXPECT_THROW(Raise("busy"), engine::NotImplementedError);
    EXPECT_TRUE(group->interactable());
}

TEST_F(FlagListenerComponentsTest, CanvasGroupAlphaFadesWithItsDefaults) {
    engine::SceneObject* root = Build(R"({ "components": [ { "type": "CanvasGroup", "alpha": 0.2 },
        { "type": "CanvasGroupAlphaByFlags", "flagIds": ["shown"] } ] })");
    auto* group = root->GetComponent<engine::CanvasGroup>();
    Frames(1);       // starts lowered: fading to 0.95 over 1 s
    Raise("shown");  // stops that fade where it stands, fades to 1 over 0.1 s
    // One frame is 0.05 s, half of the 0.1 s fade, so alpha must lie strictly between its start
    // and 1.
    Frames(1);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Lower("shown");
    // Ten frames are 0.5 s, half of the 1 s fade from 1 to 0.95, so the lower end is not reached
    // yet.
    Frames(10);
    EXPECT_GT(group->alpha(), 0.95f);
    // Together 21 frames or 1.05 s, one frame more than the fade needs, which leaves room for
    // rounding.
    Frames(11);
    EXPECT_FLOAT_EQ(group->alpha(), 0.95f);
}

TEST_F(FlagListenerComponentsTest, APositioningSwitchHalfwayStartsTheNextTweenFromThere) {
    engine::SceneObject* root = Build(R"({ "name": "Panel", "components": [
        { "type": "PositioningFlagListener", "flagIds": ["open"],
          "raisedSetup": { "worldOffset": [10, 0, 0], "tweenDuration": 1, "lockPositionAtStart": true },
          "loweredSetup": { "tweenDuration": 1, "lockPositionAtStart": true } } ] })");
    auto* listener = root->GetComponent<PositioningFlagListener>();
    Frames(1);
    ASSERT_TRUE(listener->raisedSetup.ActivePosition().has_value());
    // No target is set and the panel stands at the origin, so the locked destination is the world
    // offset itself.
    EXPECT_EQ(*listener->raisedSetup.ActivePosition(), (Vec3{10, 0, 0}));
    Raise("open");
    // Ten frames are half of the 1 s tween, hence 5 of the 10 units.
    Frames(10);  // halfway, on the straight line
    EXPECT_NEAR(root->position().x, 5, 1e-3);
    Lower("open");
    // The way back starts at 5 and takes a full second again: after 0.25 s it has covered 1.25,
    // leaving 3.75.
    Frames(5);  // a quarter of the way back from 5
    EXPECT_NEAR(root->position().x, 3.75, 1e-3);
    // Runs the return past its end. A first tween that was still alive would pull x towards 10
    // instead.
    Frames(20);
    EXPECT_NEAR(root->position().x, 0, 1e-4);  // the first tween never finished
    EXPECT_NEAR(listener->TransformPointToRaisedWorld({1, 1, 0}).x, 11, 1e-4);
}

TEST_F(FlagListenerComponentsTest, OnlyALockedDestinationIgnoresTheTargetMovingAfterTheStart) {
    for (bool locked : {true, false}) {
        engine::SceneObject* target = engine.CreateObject("Target");
        target->SetPosition({0, 5, 0});
        target->SetLocalScale({2, 2, 2});
        engine::SceneObject* obj = engine.CreateObject("Mover");
        auto* l = obj->AddComponent<PositioningFlagListener>();
        l->flagIds = {"go"};
        l->raisedSetup.target = target;
        l->raisedSetup.localOffset = {1, 0, 0};  // turned and scaled by the target: 2 along x
        l->raisedSetup.tweenDuration = 0.1f;
        l->raisedSetup.lockPositionAtStart = locked;
        l->loweredSetup.tweenDuration = 0.1f;
        // The locked setup takes its destination in this frame, so the target has to move after
        // it.
        Frames(1);
        target->SetPosition({0, 8, 0});
        Raise("go");
        Frames(4);
        // The local offset of 1 is doubled by the target's scale, giving x = 2 in both cases.
        // Locked keeps y = 5 from the start, unlocked follows the target to 8.
        EXPECT_EQ(obj->position(), (Vec3{2, locked ? 5.f : 8.f, 0})) << locked;
        Lower("go");
        // The flag is lowered and both objects are gone before the next round, which must start
        // from the same state.
        engine::Destroy(obj);
        engine::Destroy(target);
        Frames(1);
    }
}

TEST_F(FlagListenerComponentsTest, LocalOffsetAndRotationTweenInTheParentsSpace) {
    engine::SceneObject* parent = engine.CreateObject("Parent");
    parent->SetPosition({100, 0, 0});
    engine::SceneObject* target = engine.CreateObject("Target");
    target->SetPosition({103, 4, 0});
    engine::SceneObject* obj = engine.CreateObject("Panel", parent);
    obj->SetLocalPosition({1, 1, 0});
    auto* offset = obj->AddComponent<LocalOffsetFlagListener>();
    offset->flagIds = {"open"};
    offset->raisedSetup.target = target;
    offset->raisedSetup.tweenDuration = 0.1f;
    offset->loweredSetup.lockPositionAtStart = true;  // where it is at the start
    offset->loweredSetup.tweenDuration = 0.1f;
    auto* turn = obj->AddComponent<LocalRotationByFlags>();
    turn->flagIds = {"open"};
    // 350 degrees is the same as -10, so the short way from 0 is 10 degrees backwards.
    turn->raisedSetup.value = {0, 0, 350};
    turn->raisedSetup.tweenDuration = 0.2f;
    Frames(1);
    Raise("open");
    Frames(2);  // halfway round the short way: -5 degrees, never through 175
    EXPECT_NEAR(obj->localRotation().EulerAngles().z, 355, 1e-2);
    Frames(3);
    // The target's world position of (103, 4, 0) is (3, 4, 0) as seen from the parent at x = 100.
    EXPECT_EQ(obj->localPosition(), (Vec3{3, 4, 0}));
    EXPECT_NEAR(obj->localRotation().EulerAngles().z, 350, 1e-2);
    // Moving the target must not matter now: the way down leads to the local position locked at
    // the start, (1, 1, 0).
    target->SetPosition({0, 0, 0});
    Lower("open");
    Frames(3);
    EXPECT_EQ(obj->localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(FlagListenerComponentsTest, LayerFlagListenerMovesOntoTheLayerAndBackKeepingPlacement) {
    ui.Layering();
    engine::SceneObject* home = engine.CreateObject("Home");
    home->SetPosition({50, 60, 0});
    engine::SceneObject* badge = engine.CreateObject("Badge", home);
    badge->SetLocalPosition({5, 5, 0});
    auto* l = badge->AddComponent<LayerFlagListener>();
    l->flagIds = {"focus"};
    // The setups apply crosswise here: raising the flag uses loweredSetup and so moves the badge
    // to the layer, lowering it uses raisedSetup and brings the badge home.
    l->loweredSetup.TargetType = LayerFlagListener::Target::Layer;
    l->loweredSetup.LayerCanvasID = "Main";
    l->loweredSetup.LayerID = "Popups";
    l->raisedSetup.TargetType = LayerFlagListener::Target::OriginalParent;
    Frames(1);
    EXPECT_EQ(badge->parent(), home);
    Raise("focus");
    EXPECT_EQ(badge->parent(), &ui.Layering().GetLayer("Main", "Popups")->sceneObject());
    // The world position survives the move: 50 + 5 is 55 across and 60 + 5 is 65 up, whatever the
    // layer's own placement.
    EXPECT_NEAR(badge->position().x, 55, 1e-3);
    EXPECT_NEAR(badge->position().y, 65, 1e-3);
    Lower("focus");
    EXPECT_EQ(badge->parent(), home);
    EXPECT_NEAR(badge->localPosition().x, 5, 1e-3);

    // Transform: the parent moves under the target, and the object with it.
    engine::SceneObject* holder = engine.CreateObject("Holder");
    holder->SetPosition({-7, 0, 0});
    l->loweredSetup.TargetType = LayerFlagListener::Target::Transform;
    l->loweredSetup.TransformTarget = holder;
    Raise("focus");
    EXPECT_EQ(home->parent(), holder);
    EXPECT_EQ(badge->parent(), home);
    // The holder stands at x = -7, yet the badge stays at 55, so its parent was moved with its
    // world position kept.
    EXPECT_NEAR(badge->position().x, 55, 1e-3);

    // Lowering applies raisedSetup, so the unknown target type comes to light in that call and
    // throws to the caller.
    l->raisedSetup.TargetType = static_cast<LayerFlagListener::Target>(7);
    EXPECT_THROW(Lower("focus"), engine::NotImplementedError);
}

}  // namespace
