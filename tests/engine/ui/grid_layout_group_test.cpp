/*
 * Checks where GridLayoutGroup puts its children, which of them get a cell, and that a bad column
 * count is refused. The grid comes from JSON and its cells are added in code; a frame or a direct
 * LayoutNow then places them, and their world corners are compared with positions worked out by
 * hand.
 */
#include "engine/ui/grid_layout_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/rect_transform.h"
#include "visual_test_scene.h"

using namespace engine;
using visual_test::VisualScene;

namespace {

// A 1000 x 1800 panel from (40, 60) to (1040, 1860) on a 1080x1920 screen, holding the grid.
const char* kGrid = R"({ "name": "Canvas", "components": [ { "type": "Canvas" } ],
  "children": [ { "name": "Grid", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-80, -120] },
      { "type": "GridLayoutGroup", "cellSize": [200, 100], "spacing": [20, 10], "columns": 3,
        "paddingTop": 30 } ] } ] })";

// The object must have a RectTransform; corner 0 is the lower left.
Vec2 LowerLeft(SceneObject* o) {
    Vec3 corners[4];
    o->GetComponent<RectTransform>()->GetWorldCorners(corners);
    return {corners[0].x, corners[0].y};
}

TEST(GridLayoutGroupTest, FillsRowsFromTheTopCentredAndSkipsWhatTakesNoCell) {
    VisualScene s;
    SceneObject* grid = s.Build(kGrid)->Find("Grid");
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 6; ++i) {
        SceneObject* o = s.engine.CreateObject("Cell", grid);
        if (i == 1) {
            o->SetActive(false);  // switched off: no cell
            o->AddComponent<RectTransform>();
            continue;
        }
        if (i == 4) continue;  // no RectTransform: no cell
        o->AddComponent<RectTransform>();
        cells.push_back(o);
    }
    s.engine.Frame(1.f / 60);
    auto* layout = grid->GetComponent<GridLayoutGroup>();
    ASSERT_EQ(cells.size(), 4u);
    // Three columns take 3 * 200 + 2 * 20 = 640 of 1000, leaving 180 on each side: x starts at 40
    // + 180 = 220. The first row's bottom is 1860 - 30 - 100 = 1730, the next 110 lower. The lone
    // fourth cell keeps the first column.
    const Vec2 expected[] = {{220, 1730}, {440, 1730}, {660, 1730}, {220, 1620}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(LowerLeft(cells[i]).x, expected[i].x, 1e-3);
        EXPECT_NEAR(LowerLeft(cells[i]).y, expected[i].y, 1e-3);
        EXPECT_EQ(cells[i]->GetComponent<RectTransform>()->size(), Vec2(200, 100));
    }
    // Top padding 30, two rows of 100 and one gap of 10.
    EXPECT_FLOAT_EQ(layout->PreferredHeight(), 240);

    // Fewer cells than columns are centred as a block.
    cells[2]->SetActive(false);
    cells[3]->SetActive(false);
    // Places the cells without a frame. Two take 420, so x starts at 40 + (1000 - 420) / 2 = 330.
    layout->LayoutNow();
    EXPECT_NEAR(LowerLeft(cells[0]).x, 330, 1e-3);
    EXPECT_NEAR(LowerLeft(cells[1]).x, 550, 1e-3);
}

TEST(GridLayoutGroupTest, RefusesFewerThanOneColumn) {
    VisualScene s;
    EXPECT_THROW(s.Build(R"({ "name": "Grid", "components": [ { "type": "RectTransform" },
        { "type": "GridLayoutGroup", "columns": 0 } ] })"),
                 AssetError);
}

}  // namespace
