// RectTransform: rectangle layout of a UI object inside its parent's rectangle.
// - `anchorMin`/`anchorMax` are fractions of the parent's rectangle; the object's size is the
//   anchored span plus `sizeDelta`; `pivot` is the fraction of its own rectangle that sits at the
//   anchored point plus `anchoredPosition`.
// - The object's local position is derived from these and written whenever the layout is
//   applied (on wake, on every change through this component, each frame before drawing).
//   Moving the object itself (re-parenting that keeps the world placement, tweening its local
//   position) is noticed and read back into `anchoredPosition`, so both ways of moving agree.
// - Local coordinates are canvas units; the root canvas maps them to screen pixels.
#pragma once

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace engine {

class RectTransform : public Component {
  public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
    void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s);
    Vec2 anchoredPosition();
    void SetAnchoredPosition(Vec2 p);

    // The rectangle's size, and the rectangle in local coordinates (origin at the pivot).
    Vec2 size() const;
    Rect rect() const;
    // World positions of the corners, counter-clockwise from the lower left.
    void GetWorldCorners(Vec3 out[4]) const;

    // Writes the local position from the layout (reading back an outside move first).
    void ApplyLayout();
    // Root canvases drive their own rectangle and placement.
    void SetDriven(bool driven) { driven_ = driven; }
    void SetSizeDeltaDriven(Vec2 s) { sizeDelta_ = s; }
    bool driven() const { return driven_; }

    void Describe(Fields& f) override;
    void Awake() override;

  private:
    // The parent's rectangle size and pivot; false when the parent is no UI object.
    bool ParentInfo(Vec2& size, Vec2& pivot) const;
    Vec2 AnchorReference() const;
    void ReadBack();

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    Vec2 lastLocal_{};
    bool applied_ = false;
    bool driven_ = false;
};

}  // namespace engine
