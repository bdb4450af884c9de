// Walks a root canvas's tree in drawing order (pre-order: an object before its children, later
// siblings above earlier ones), laying out every rectangle on the way and tracking what the
// canvas groups and rect masks above each graphic say. Used to draw and to find pointer hits.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/matrix4.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

struct UIState {
    Matrix4 world;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // in the canvas's world space (pixels for screen canvases), axis-aligned
};

// Visitor: void OnGraphic(Graphic&, const UIState&); void OnSelectable(Selectable&).
template <class Visitor>
class CanvasWalker {
  public:
    explicit CanvasWalker(Visitor& v) : visitor_(v) {}

    void Walk(Canvas& canvas) {
        SceneObject& root = canvas.sceneObject();
        if (!root.ActiveInHierarchy()) return;
        const Matrix4 parentWorld = root.parent() ? WorldOf(*root.parent()) : Matrix4::Identity();
        Visit(root, parentWorld, UIState{}, true);
    }

  private:
    static Matrix4 WorldOf(const SceneObject& o) {
        return Matrix4::TRS(o.position(), o.rotation(), o.lossyScale());
    }

    void Visit(SceneObject& o, const Matrix4& parentWorld, UIState st, bool isRoot) {
        if (!isRoot && !o.activeSelf()) return;
        RectTransform* rt = o.GetComponent<RectTransform>();
        if (rt && !isRoot) rt->ApplyLayout();
        st.world = parentWorld * Matrix4::TRS(o.localPosition(), o.localRotation(), o.localScale());
        bool mask = false;
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.GetComponentAt(i);
            if (!c->enabled()) continue;
            if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
                st.alpha = g->ignoreParentGroups() ? g->alpha() : st.alpha * g->alpha();
                if (g->ignoreParentGroups()) st.blocksRaycasts = true;
                st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts();
            } else if (dynamic_cast<RectMask*>(c)) {
                mask = true;
            } else if (auto* s = dynamic_cast<Selectable*>(c)) {
                visitor_.OnSelectable(*s);
            }
        }
        if (mask && rt) {
            const Rect r = rt->rect();
            Vec3 a = st.world.MultiplyPoint({r.x, r.y, 0}),
                 b = st.world.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
            Rect m{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                   std::abs(b.y - a.y)};
            if (st.clipped) {
                const float x0 = std::max(m.x, st.clip.x), y0 = std::max(m.y, st.clip.y);
                const float x1 = std::min(m.x + m.width, st.clip.x + st.clip.width);
                const float y1 = std::min(m.y + m.height, st.clip.y + st.clip.height);
                m = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
            }
            st.clip = m;
            st.clipped = true;
        }
        // Graphics are visited after the object's groups and masks are known.
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.GetComponentAt(i);
            if (!c->enabled()) continue;
            if (auto* g = dynamic_cast<Graphic*>(c)) visitor_.OnGraphic(*g, st);
        }
        for (std::size_t i = 0; i < o.ChildCount(); ++i) Visit(*o.GetChild(i), st.world, st, false);
    }

    Visitor& visitor_;
};

}  // namespace engine
