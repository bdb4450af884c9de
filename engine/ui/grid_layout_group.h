// GridLayoutGroup: places the UI children of its object in a grid of `columns` columns, row by row
// from the top of its rectangle, each `cellSize` large with `spacing` between cells, the block
// centred horizontally and starting `paddingTop` below the top edge. Children that are switched
// off or have no RectTransform take no cell. The layout is applied every frame before drawing
// (only changed values are written), and at once through LayoutNow().
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class GridLayoutGroup : public Component {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    int32_t columns = 1;
    float paddingTop = 0;

    void Describe(Fields& f) override;
    void LateUpdate() override { LayoutNow(); }

    void LayoutNow();
    // The height the laid-out cells take, padding included.
    float PreferredHeight() const;

  private:
    int32_t CountCells() const;
};

}  // namespace engine
