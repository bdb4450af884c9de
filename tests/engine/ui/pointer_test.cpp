#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "visual_test_scene.h"

using namespace engine;
using visual_test::VisualScene;

namespace {

// Two overlapping buttons on one canvas (Front drawn above Back), a third button on a
// higher canvas under a non-interactable group, and a blocker-free zone elsewhere.
const char* kButtons = R"({ "name": "UI", "children": [
  { "name": "Low", "components": [ { "type": "Canvas", "sortingOrder": 0 } ], "children": [
      { "name": "Back", "components": [ { "type": "RectTransform", "sizeDelta": [400, 400] },
          { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Front", "components": [ { "type": "RectTransform", "sizeDelta": [200, 200] },
          { "type": "Image" }, { "type": "Button" } ],
        "children": [ { "name": "Label", "components": [ { "type": "RectTransform", "sizeDelta": [100, 50] },
          { "type": "Image" } ] } ] } ] },
  { "name": "High", "components": [ { "type": "Canvas", "sortingOrder": 3 } ], "children": [
      { "name": "Group", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [300, 300] },
          { "type": "CanvasGroup", "interactable": false } ], "children": [
          { "name": "Locked", "components": [ { "type": "RectTransform", "sizeDelta": [300, 300] },
              { "type": "Image" }, { "type": "Button" } ] } ] } ] } ] })";

int g_back, g_front, g_locked;

void Count(SceneObject* root) {
    g_back = g_front = g_locked = 0;
    root->Find("Low/Back")->GetComponent<Button>()->onClick().AddListener([] { ++g_back; });
    root->Find("Low/Front")->GetComponent<Button>()->onClick().AddListener([] { ++g_front; });
    root->Find("High/Group/Locked")->GetComponent<Button>()->onClick().AddListener([] {
        ++g_locked;
    });
}

void Tap(EventSystem& es, Vec2 p, int id = 0) {
    es.PointerDown(id, p);
    es.PointerUp(id, p);
}

const Vec2 kCentre{540, 960};

TEST(PointerTest, AClickReachesOnlyTheTopmostButton) {
    VisualScene s;
    SceneObject* root = s.Build(kButtons);
    Count(root);
    Tap(s.events(), kCentre);  // on Front's label, inside Front, inside Back
    EXPECT_EQ(g_front, 1);
    EXPECT_EQ(g_back, 0);
    Tap(s.events(), kCentre + Vec2{150, 0});  // Back only
    EXPECT_EQ(g_back, 1);
    EXPECT_EQ(g_front, 1);
    Tap(s.events(), {50, 50});  // nothing
    EXPECT_EQ(g_back + g_front + g_locked, 2);
}

TEST(PointerTest, ANonInteractableGroupTakesThePressAndGivesNothing) {
    VisualScene s;
    SceneObject* root = s.Build(kButtons);
    Count(root);
    // Move the locked group over the overlapping buttons: it is above them and swallows the tap.
    root->Find("High/Group")->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    Tap(s.events(), kCentre);
    EXPECT_EQ(g_locked, 0);
    EXPECT_EQ(g_front, 0);
    EXPECT_EQ(g_back, 0);
    EXPECT_EQ(s.events().currentSelectedGameObject(), nullptr);
    // Without blocking raycasts the group lets the tap through to what lies below.
    root->Find("High/Group")->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Tap(s.events(), kCentre);
    EXPECT_EQ(g_front, 1);
    // Once interactable, the button under the group clicks.
    auto* group = root->Find("High/Group")->GetComponent<CanvasGroup>();
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    Tap(s.events(), kCentre);
    EXPECT_EQ(g_locked, 1);
}

TEST(PointerTest, PressInsideAndReleaseOutsideIsNoClick) {
    VisualScene s;
    SceneObject* root = s.Build(kButtons);
    Count(root);
    auto* front = root->Find("Low/Front")->GetComponent<Button>();
    s.events().PointerDown(0, kCentre);
    EXPECT_TRUE(front->isPressed());
    s.events().PointerMove(0, kCentre + Vec2{150, 0});  // over Back now
    EXPECT_FALSE(front->isPressed());
    s.events().PointerUp(0, kCentre + Vec2{150, 0});
    EXPECT_EQ(g_front, 0);
    EXPECT_EQ(g_back, 0);  // the press was not Back's
    // Out and back in before release still clicks.
    s.events().PointerDown(0, kCentre);
    s.events().PointerMove(0, {10, 10});
    s.events().PointerMove(0, kCentre);
    s.events().PointerUp(0, kCentre);
    EXPECT_EQ(g_front, 1);
}

TEST(PointerTest, EnterLeaveTintAndSelection) {
    VisualScene s;
    SceneObject* root = s.Build(kButtons);
    auto* front = root->Find("Low/Front")->GetComponent<Button>();
    auto* image = root->Find("Low/Front")->GetComponent<UIImage>();
    EventSystem& es = s.events();
    es.PointerMove(kMousePointer, kCentre);
    EXPECT_TRUE(front->isHighlighted());
    EXPECT_TRUE(es.IsPointerOverGameObject(kMousePointer));
    es.PointerDown(kMousePointer, kCentre);
    EXPECT_EQ(image->tint(), front->colors().pressedColor);
    EXPECT_EQ(es.currentSelectedGameObject(), &front->sceneObject());
    es.PointerUp(kMousePointer, kCentre);
    EXPECT_TRUE(front->isHighlighted());  // the mouse still hovers
    es.PointerMove(kMousePointer, {10, 10});
    EXPECT_FALSE(front->isHighlighted());
    EXPECT_FALSE(es.IsPointerOverGameObject(kMousePointer));
    EXPECT_EQ(image->tint(), front->colors().selectedColor);
    // A touch leaves when lifted; a tap on empty space clears the selection.
    es.PointerDown(3, kCentre);
    es.PointerUp(3, kCentre);
    EXPECT_FALSE(front->isHighlighted());
    Tap(es, {10, 10}, 3);
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr);
    front->SetInteractable(false);
    EXPECT_EQ(image->tint(), front->colors().disabledColor);
}

TEST(PointerTest, EngineInputDrivesThePointer) {
    VisualScene s;
    SceneObject* root = s.Build(kButtons);
    Count(root);
    InputSystem& in = s.engine.GetSystem<InputSystem>();
    in.FeedTouch(0, TouchPhase::Began, kCentre);
    s.engine.Frame(1.f / 60);
    in.FeedTouch(0, TouchPhase::Ended, kCentre);
    s.engine.Frame(1.f / 60);
    s.engine.Frame(1.f / 60);
    EXPECT_EQ(g_front, 1);  // once, though the finger also drives the simulated mouse
    in.FeedMousePosition(kCentre + Vec2{150, 0});
    in.FeedMouseButton(0, true);
    s.engine.Frame(1.f / 60);
    in.FeedMouseButton(0, false);
    s.engine.Frame(1.f / 60);
    EXPECT_EQ(g_back, 1);
    Vec2 centre;
    ASSERT_TRUE(EventSystem::ScreenCenter(*root->Find("High/Group/Locked"), centre));
    EXPECT_EQ(centre, (kCentre + Vec2{0, 400}));
}

}  // namespace
