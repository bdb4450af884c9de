/*
 * Builds UI and world-text scenes from JSON, draws them and checks the geometry in the resulting
 * DrawList. Build turns the text into scene objects, and Draw returns flat arrays in which
 * canvases and views refer to ranges of runs, and runs to ranges of quads. Tests change a
 * component or send pointer events, then draw again or read the component to see the effect.
 * Expected positions assume a 1080x1920 screen, whose centre is (540, 960).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_image.h"
#include "visual_test_scene.h"

using namespace engine;
using visual_test::VisualScene;

namespace {

// Area of a quad (two triangles: 0-1-2 and 0-2-3) in screen pixels.
float Area(const Quad& q) {
    // Half the cross product, so the sign follows the winding: counter-clockwise counts as
    // positive. (0,0), (200,0), (200,100) gives 0.5 * (200 * 100 - 200 * 0) = 10000.
    auto tri = [](Vec3 a, Vec3 b, Vec3 c) {
        return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    };
    // A quad with two equal neighbouring corners still adds up correctly, because the collapsed
    // triangle contributes zero.
    return tri(q.corners[0], q.corners[1], q.corners[2]) +
           tri(q.corners[0], q.corners[2], q.corners[3]);
}

// One fill setting and its expected shape. The fields text is pasted into the Image's JSON object,
// so it must be a comma-separated list of members without braces.
struct FillCase {
    const char* fields;
    float area;        // fraction of the 200x100 rectangle
    float minX, maxX;  // of the filled part, relative to the rectangle's left edge
};

TEST(ImageTest, FilledAmounts) {
    // Origin 1 fills horizontally from the right: 0.25 of 200 is 50 pixels, hence 150 to 200. At
    // 0.6 the radial edge has passed the top centre and meets the top side at 100 + 100 * tan(36)
    // = 172.65.
    const FillCase cases[] = {
        {R"("fillMethod": "Horizontal", "fillAmount": 0.4)", 0.4f, 0, 80},
        {R"("fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.25)", 0.25f, 150, 200},
        {R"("fillMethod": "Vertical", "fillOrigin": 1, "fillAmount": 0.5)", 0.5f, 0, 200},
        {R"("fillMethod": "Radial360", "fillAmount": 0.25)", 0.25f, 0,
         100},  // bottom, clockwise: the lower-left quarter
        // Radial fills go by angle: past half a turn, 36 degrees into the next eighth adds
        // tan(36)/8.
        {R"("fillMethod": "Radial360", "fillAmount": 0.6)", 0.5908f, 0, 172.65f},
        {R"("fillMethod": "Radial360", "fillAmount": 0)", 0, 0, 0},
        {R"("fillMethod": "Radial360", "fillAmount": 1)", 1, 0, 200},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.fields);
        // A new scene for each case keeps the quads of earlier bars out of the sums.
        VisualScene s;
        s.Build(std::string(R"({ "name": "C", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Bar", "components": [ { "type": "RectTransform", "sizeDelta": [200, 100] },
              { "type": "Image", "imageType": "Filled", )") +
                c.fields + " } ] } ] }");
        const DrawList& dl = s.Draw();
        // The bounds start inverted so that the first corner replaces both. Subtracting 440 makes
        // x relative to the bar, whose left edge is 540 - 200 / 2.
        float area = 0, minX = 1e9f, maxX = -1e9f;
        for (const Quad& q : dl.uiQuads) {
            area += Area(q);
            for (const Vec3& p : q.corners)
                minX = std::min(minX, p.x - 440), maxX = std::max(maxX, p.x - 440);
        }
        EXPECT_NEAR(area / (200 * 100), c.area, 1e-3);
        // An empty fill has no extent to compare, and without quads the bounds would still hold
        // their starting values.
        if (c.area > 0) {
            EXPECT_NEAR(minX, c.minX, 1e-2);
            EXPECT_NEAR(maxX, c.maxX, 1e-2);
        }
    }
}

TEST(ImageTest, BadFillSettingsAreAssetErrors) {
    VisualScene s;
    // An amount above 1, an origin that Horizontal does not have and an unsupported image type
    // must each fail in Build. The scene is shared, so a rejected build must not stop the next one
    // from being checked.
    for (const char* fields :
         {R"("fillAmount": 1.5)", R"("fillMethod": "Horizontal", "fillOrigin": 2)",
          R"("imageType": "Sliced")"}) {
        EXPECT_THROW(
            s.Build(std::string(R"({ "name": "I", "components": [ { "type": "RectTransform" },
            { "type": "Image", )") +
                    fields + " } ] }"),
            AssetError)
            << fields;
    }
}

TEST(TextTest, WrapsAtSpacesAlignsAndKeepsNewlines) {
    VisualScene s;
    SceneObject* root =
        s.Build(R"({ "name": "C", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "T", "components": [ { "type": "RectTransform", "sizeDelta": [330, 600] },
          { "type": "Text", "text": "alpha beta gamma", "fontSize": 80, "alignment": "UpperRight" } ] } ] })");
    auto* text = root->Find("T")->GetComponent<Text>();
    // The text is laid out by drawing, so renderedSize is read after a Draw, here and after
    // SetText below.
    s.Draw();
    // Font metrics are given at the font's own pixel height and are scaled here to size 80.
    const float lineHeight = text->font().lineHeight() * 80 / text->font().pixelHeight();
    EXPECT_NEAR(text->renderedSize().y, 3 * lineHeight, 1e-3);  // one word per line
    EXPECT_LE(text->renderedSize().x, 330);
    // Right-aligned: every line ends near the right edge; the block starts at the top.
    const DrawList& dl = s.Draw();
    // Corners run counter-clockwise from the lower left, so corner 1 holds the right edge and
    // corner 2 the top.
    float maxX = 0, maxY = 0;
    for (const Quad& q : dl.uiQuads)
        maxX = std::max(maxX, q.corners[1].x), maxY = std::max(maxY, q.corners[2].y);
    // The 330x600 rectangle is centred on the screen: its right edge is at 540 + 165 = 705 and its
    // top at 960 + 300 = 1260. The 12 pixels leave room for the gap beside a glyph.
    EXPECT_NEAR(maxX, 540 + 165, 12);
    EXPECT_LE(maxY, 960 + 300);
    EXPECT_GT(maxY, 960 + 300 - lineHeight);
    // 5 + 4 + 5 letters; the spaces produce no quads.
    EXPECT_EQ(dl.uiQuads.size(), 14u);

    text->SetText("ab\ncd");
    s.Draw();
    EXPECT_NEAR(text->renderedSize().y, 2 * lineHeight, 1e-3);
    text->SetText("");
    EXPECT_EQ(s.Draw().uiQuads.size(), 0u);
}

TEST(TextTest, WorldTextLabelsAreWorldQuads) {
    VisualScene s;
    SceneObject* root = s.Build(R"({ "name": "R", "children": [
        { "name": "Cam", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Door", "position": [3, 2, 0], "components": [ { "type": "TextMesh", "text": "12",
            "characterSize": 0.5, "color": "#00FF00" } ] } ] })");
    const DrawList& dl = s.Draw();
    ASSERT_EQ(dl.views[0].worldRuns.count, 1u);
    // The view stores a range into worldRuns, and the run a range into worldQuads, so both indices
    // need their first offset.
    const QuadRun& run = dl.worldRuns[dl.views[0].worldRuns.first];
    ASSERT_EQ(run.quads.count, 2u);
    for (uint32_t i = run.quads.first; i < run.quads.end(); ++i) {
        const Quad& q = dl.worldQuads[i];
        EXPECT_EQ(q.color, Color::Green());
        for (const Vec3& p : q.corners) {
            EXPECT_NEAR(p.x, 3, 0.5);  // centred on the door, about an em wide
            EXPECT_NEAR(p.y, 2, 0.3);
        }
    }
    // An empty label must drop its run altogether, not leave one with zero quads.
    root->Find("Door")->GetComponent<TextMesh>()->SetText("");
    EXPECT_EQ(s.Draw().views[0].worldRuns.count, 0u);
}

TEST(TextTest, AMissingFontIsReportedAgainstTheText) {
    VisualScene s;
    // With fail-fast off the error goes to the log, where it can be counted. The sink exists
    // before Build, so it catches the message whether loading or the frame reports it.
    s.engine.SetFailFast(false);
    CapturingSink log;
    SceneObject* root =
        s.Build(R"({ "name": "C", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "T", "components": [ { "type": "RectTransform" },
          { "type": "Text", "text": "x", "font": "Comic" } ] } ] })");
    s.engine.Frame(1.f / 60);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no font named \"Comic\""), 1u);
    EXPECT_NE(root, nullptr);
}

// A screen as a designer writes it: a fading panel with a filled bar, a label and a button whose
// click list switches another object on.
const char* kScreen =
    R"({ "name": "Screen", "components": [ { "type": "Canvas", "sortingOrder": 2 } ], "children": [
  { "name": "Panel", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "CanvasGroup", "alpha": 0.5 },
      { "type": "Image", "color": "#000000" } ],
    "children": [
      { "name": "Progress", "components": [ { "type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [600, 40] },
          { "type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.4, "color": "#33FF33" } ] },
      { "name": "Title", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
            "pivot": [0.5, 1], "sizeDelta": [0, 200] },
          { "type": "Text", "text": "New Daily Run", "fontSize": 72, "alignment": "MiddleCenter" } ] },
      { "name": "Ok", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [400, 160] },
          { "type": "Image", "color": "#2266FF" },
          { "type": "Button", "colors": { "pressedColor": "#808080" },
            "onClick": [ { "action": "SetActive", "target": "../Reward", "value": true } ] } ],
        "children": [ { "name": "Caption", "components": [ { "type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [1, 1], "sizeDelta": [0, 0] }, { "type": "Text", "text": "OK", "fontSize": 60,
            "alignment": "MiddleCenter", "raycastTarget": false } ] } ] },
      { "name": "Reward", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] })";

// Follows one screen from data to draw order, group alpha, fill width and a click.
TEST(ScreenTemplateTest, AScreenBuiltFromDataDrawsAndClicks) {
    VisualScene s;
    SceneObject* root = s.Build(kScreen);
    const DrawList& dl = s.Draw();
    ASSERT_EQ(dl.overlayCanvases.count, 1u);
    const CanvasItem& c = dl.canvases[dl.overlayCanvases.first];
    // Panel, progress bar, title, button, caption; the reward is switched off.
    ASSERT_EQ(c.runs.count, 5u);
    const char* order[] = {"Panel", "Progress", "Title", "Ok", "Caption"};
    // Runs come parent first, then children in their listed order, which puts Caption directly
    // after its button.
    for (uint32_t i = 0; i < 5; ++i) {
        // A run stores its source as a handle, so it is resolved and cast back; the null check
        // must precede the name.
        auto* o =
            dynamic_cast<SceneObject*>(HandleTable::Resolve(dl.uiRuns[c.runs.first + i].source));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), order[i]);
        // The panel's group halves every alpha under it.
        EXPECT_FLOAT_EQ(dl.uiQuads[dl.uiRuns[c.runs.first + i].quads.first].color.a, 0.5f);
    }
    // Run 1 is Progress: 0.4 of its 600 pixels is 240.
    const Quad& bar = dl.uiQuads[dl.uiRuns[c.runs.first + 1].quads.first];
    EXPECT_NEAR(bar.corners[1].x - bar.corners[0].x, 240, 1e-3);

    Vec2 ok;
    ASSERT_TRUE(EventSystem::ScreenCenter(*root->Find("Panel/Ok"), ok));
    // Caption covers the button but has raycastTarget off, so the press reaches Ok. The tint
    // changes at once, without a frame: #80 is 128 / 255, and the group's alpha is not part of it.
    s.events().PointerDown(0, ok);
    EXPECT_EQ(root->Find("Panel/Ok")->GetComponent<UIImage>()->tint(),
              (Color{128 / 255.f, 128 / 255.f, 128 / 255.f, 1}));
    // Releasing on the same spot completes the click. The target "../Reward" is resolved from Ok,
    // so it names the sibling under Panel.
    s.events().PointerUp(0, ok);
    EXPECT_TRUE(root->Find("Panel/Reward")->activeSelf());
    // Fading the group out to nothing leaves the canvas empty.
    root->Find("Panel")->GetComponent<CanvasGroup>()->SetAlpha(0);
    // Reward is on by now but sits under the same group, so it must vanish too.
    EXPECT_EQ(s.Draw().uiQuads.size(), 0u);
}

}  // namespace
