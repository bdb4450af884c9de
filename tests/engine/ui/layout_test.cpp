/*
 * Checks rectangle layout by building small canvases from JSON and comparing the resulting sizes,
 * corners and positions with numbers worked out by hand. On the 1080x1920 screen the canvas scale
 * is 1, so canvas units and screen pixels agree until a test picks another screen. Where a test
 * changes the screen, the parent or the local position of a built scene, it runs an engine frame
 * before reading the result, so that the value has to survive a layout pass. Positions count from
 * the lower left, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "visual_test_scene.h"

using namespace engine;
using visual_test::VisualScene;

namespace {

// A size delta is added to the span between the anchors, so the negative values shrink the panel:
// 1080 - 80 = 1000 wide and 1920 - 120 = 1800 high.
const char* kCanvas = R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ],
  "children": [ { "name": "Panel", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                  "sizeDelta": [-80, -120] } ] } ] })";

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 expectedSize;
    // For the top right case the anchor point is (1040, 1860), the offset moves the pivot to
    // (1020, 1830), and pivot (1, 1) puts the whole 100x50 rectangle to the left of and below it,
    // at (920, 1780).
    Vec2 expectedLowerLeft;  // screen pixels on a 1080x1920 screen
};

TEST(RectLayoutTest, AnchorsPivotSizeAndPosition) {
    // The panel is the screen less 40 px left and right and 60 px top and bottom: (40, 60) to
    // (1040, 1860).
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {10, 20},
         {200, 100},
         {450, 930}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}, {900, 1700}, {90, 110}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-20, -30}, {100, 50}, {920, 1780}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 10}, {1000, 200}, {40, 70}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case keeps one case's anchors and offsets from leaking into the next.
        VisualScene s;
        SceneObject* root = s.Build(kCanvas);
        SceneObject* item = s.engine.CreateObject("Item", root->Find("Panel"));
        auto* rt = item->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(rt->size(), c.expectedSize);
        Vec3 corners[4];
        rt->GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right, so their difference is the size
        // on screen.
        EXPECT_NEAR(corners[0].x, c.expectedLowerLeft.x, 1e-3);
        EXPECT_NEAR(corners[0].y, c.expectedLowerLeft.y, 1e-3);
        EXPECT_NEAR(corners[2].x - corners[0].x, c.expectedSize.x, 1e-3);
    }
}

TEST(RectLayoutTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        Vec2Int screen;
        float scale;
        Vec2 canvasSize;
        bool expand = false;
    } cases[] = {
        {{1080, 1920}, 1, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 1080},
         0.75f,
         {1440, 1440}},  // halfway between matching width (1) and height (0.5625)
        // Expanding keeps the whole reference on the screen: a narrow phone grows the canvas
        // tall, a landscape window grows it wide.
        {{390, 844}, 390.f / 1080, {1080, 2337}, true},
        {{960, 540}, 540.f / 1920, {3413, 1920}, true},
    };
    // Canvas size is the screen divided by the scale. The halfway match is geometric: sqrt(1 *
    // 0.5625) = 0.75, where a plain average would give 0.78, and 1080 / 0.75 = 1440. Expanding
    // takes the smaller ratio: for 960x540 that is 540 / 1920 = 0.28125, and 960 / 0.28125 is
    // about 3413.
    for (const Case& c : cases) {
        VisualScene s;
        // The size is set before the canvas is built, so the measurements below need no frame
        // first.
        s.render().SetScreenSize(c.screen);
        const std::string expanding =
            R"({ "name": "Canvas", "components": [ { "type": "Canvas", "screenMatchMode": "Expand" } ] })";
        SceneObject* root = s.Build(c.expand ? expanding : std::string(kCanvas));
        auto* canvas = root->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.scale, 2e-3);
        EXPECT_NEAR(canvas->rectTransform().size().x, c.canvasSize.x, 2);
        EXPECT_NEAR(canvas->rectTransform().size().y, c.canvasSize.y, 2);
        // The canvas covers the screen exactly.
        Vec3 corners[4];
        canvas->rectTransform().GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 0.01);
        EXPECT_NEAR(corners[2].x, c.screen.x, 0.01);
        EXPECT_NEAR(corners[2].y, c.screen.y, 0.01);
    }
}

TEST(RectLayoutTest, AResizedScreenKeepsAnchoredItemsInPlace) {
    VisualScene s;
    SceneObject* root = s.Build(kCanvas);
    SceneObject* item = s.engine.CreateObject("Item", root);
    auto* rt = item->AddComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-50, -50});
    s.render().SetScreenSize({1080, 2400});  // taller phone: same width scale, taller canvas
    s.engine.Frame(1.f / 60);
    // The 50 unit offset shrinks or grows with the canvas scale. Here that is about sqrt(1 * 1.25)
    // = 1.118, so the item sits about 56 pixels below the top edge, near y = 2344.
    EXPECT_NEAR(item->position().y,
                2400 - 50 * root->GetComponent<Canvas>()->ScaleFactor({1080, 2400}), 0.5);
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-50, -50}));
}

TEST(RectLayoutTest, MovingTheObjectItselfIsReadBack) {
    VisualScene s;
    SceneObject* root =
        s.Build(R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "A", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "pivot": [0, 0], "sizeDelta": [200, 200], "anchoredPosition": [100, 100] } ] },
        { "name": "B", "components": [ { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
            "sizeDelta": [300, 300], "anchoredPosition": [-400, -400] } ] },
        { "name": "Item", "components": [ { "type": "RectTransform", "sizeDelta": [50, 50] } ] } ] })");
    SceneObject* item = root->Find("Item");
    auto* rt = item->GetComponent<RectTransform>();
    EXPECT_EQ(item->position(), (Vec3{540, 960, 0}));
    // Re-parenting that keeps the world placement: the anchored position follows the new parent.
    item->SetParent(root->Find("A"), true);
    s.engine.Frame(1.f / 60);
    EXPECT_EQ(item->position(), (Vec3{540, 960, 0}));
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{540 - 100 - 100, 960 - 100 - 100}));  // from A's centre
    // B's centre is at (680, 1520), so the item now hangs off a parent with other anchors and
    // another pivot and must still not move on screen.
    item->SetParent(root->Find("B"), true);
    s.engine.Frame(1.f / 60);
    EXPECT_EQ(item->position(), (Vec3{540, 960, 0}));
    item->SetParent(root, true);
    s.engine.Frame(1.f / 60);
    EXPECT_EQ(rt->anchoredPosition(), Vec2::Zero());
    // A local move (as a tween makes) sticks and reads back as the anchored position.
    item->SetLocalPosition({30, -40, 0});
    s.engine.Frame(1.f / 60);
    // The two values match because the item's anchors and its parent's pivot both lie at the
    // parent's centre.
    EXPECT_EQ(item->localPosition(), (Vec3{30, -40, 0}));
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{30, -40}));
}

}  // namespace
