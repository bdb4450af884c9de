/*
 * Arranges active UI children in a grid by writing their anchors, pivot, size and position. The
 * cell count drives both the preferred height and the centring, so counting and placing must skip
 * the same children.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GridLayoutGroup::Describe(Fields& f) {
    f("cellSize", cellSize);
    f("spacing", spacing);
    f("columns", columns);
    f("paddingTop", paddingTop);
    if (f.loading() && columns < 1) f.Fail("columns must be at least 1");
}

int32_t GridLayoutGroup::CountCells() const {
    int32_t n = 0;
    const SceneObject& self = sceneObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject* child = self.GetChild(i);
        if (child->activeSelf() && child->GetComponent<RectTransform>()) ++n;
    }
    return n;
}

float GridLayoutGroup::PreferredHeight() const {
    const int32_t cols = std::max(columns, 1);
    // Rounds up so a part-filled row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int32_t rows = (CountCells() + cols - 1) / cols;
    // With no rows, the formula below would subtract one spacing.
    if (rows == 0) return paddingTop;
    return paddingTop + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::LayoutNow() {
    const int32_t cols = std::max(columns, 1);
    const int32_t count = CountCells();
    // Fewer cells than columns are centred as a shorter row; a part-filled last row below full
    // ones keeps their columns and stays left-aligned.
    const int32_t used = std::min(cols, count);
    const Vec2 anchor{0.5f, 1.f};
    const Vec2 center{0.5f, 0.5f};
    const SceneObject& self = sceneObject();
    int32_t index = 0;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        SceneObject* child = self.GetChild(i);
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const int32_t row = index / cols;
        const int32_t col = index % cols;
        ++index;
        // Cell centres relative to the parent's top centre, y up. With 3 used columns, cells 100
        // wide and spacing 10, x is -110, 0 and 110.
        const Vec2 pos{
            (static_cast<float>(col) - static_cast<float>(used - 1) * 0.5f) *
                (cellSize.x + spacing.x),
            -(paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
        // Each setter re-applies the child's layout, so equal values are skipped.
        if (rt->anchorMin() != anchor || rt->anchorMax() != anchor) rt->SetAnchors(anchor, anchor);
        if (rt->pivot() != center) rt->SetPivot(center);
        if (rt->sizeDelta() != cellSize) rt->SetSizeDelta(cellSize);
        if (rt->anchoredPosition() != pos) rt->SetAnchoredPosition(pos);
    }
}

}  // namespace engine
