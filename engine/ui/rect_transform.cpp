/*
 * Keeps a UI object's local position in step with its anchors, pivot and anchored position, in
 * both directions. ApplyLayout derives the local position and remembers it in lastLocal_; ReadBack
 * compares against that to detect an outside move and turns it into a new anchored position.
 * Driven rectangles take part in neither direction.
 */
#include "engine/ui/rect_transform.h"

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"

namespace engine {

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // An outside move must be converted with the old anchors, since AnchorReference depends on
    // them; the pivot setter needs the same order.
    ReadBack();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vec2 p) {
    ReadBack();
    pivot_ = p;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    ReadBack();
    sizeDelta_ = s;
    ApplyLayout();
}

Vec2 RectTransform::anchoredPosition() {
    ReadBack();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchoredPosition_ = p;
    applied_ = false;  // the new value wins over the current local position
    ApplyLayout();
}

bool RectTransform::ParentInfo(Vec2& size, Vec2& pivot) const {
    SceneObject* parent = sceneObject().parent();
    if (!parent) return false;
    auto* rt = parent->GetComponent<RectTransform>();
    if (!rt) return false;
    size = rt->size();
    pivot = rt->pivot_;
    return true;
}

// Recurses through the parents until a driven rectangle or one without a UI parent. With a parent
// 200 wide, anchors 0.25 to 0.75 and a size delta of -20, the width is 100 - 20 = 80.
Vec2 RectTransform::size() const {
    Vec2 ps, pp;
    if (driven_ || !ParentInfo(ps, pp)) return sizeDelta_;
    return {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const Rect r = rect();
    const SceneObject& o = sceneObject();
    out[0] = o.TransformPoint({r.x, r.y, 0});
    out[1] = o.TransformPoint({r.x + r.width, r.y, 0});
    out[2] = o.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = o.TransformPoint({r.x, r.y + r.height, 0});
}

// The anchored point in the parent's local space, whose origin is the parent's pivot. For a parent
// 200 wide with pivot 0.5, anchors 0 to 1 and own pivot 0.25, x is -100 + 50 = -50.
Vec2 RectTransform::AnchorReference() const {
    Vec2 ps, pp;
    if (!ParentInfo(ps, pp)) return {};
    const Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                 anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {-pp.x * ps.x + ps.x * a.x, -pp.y * ps.y + ps.y * a.y};
}

void RectTransform::ReadBack() {
    // Before the first apply lastLocal_ holds no written position, so a comparison would mean
    // nothing.
    if (driven_ || !applied_) return;
    const Vec3 local = sceneObject().localPosition();
    if (local.x == lastLocal_.x && local.y == lastLocal_.y) return;
    anchoredPosition_ = Vec2{local.x, local.y} - AnchorReference();
    lastLocal_ = {local.x, local.y};
}

void RectTransform::ApplyLayout() {
    if (driven_) return;
    ReadBack();
    const Vec2 p = AnchorReference() + anchoredPosition_;
    SceneObject& o = sceneObject();
    const Vec3 local = o.localPosition();
    // Depth is not part of the layout, so z is carried over.
    if (local.x != p.x || local.y != p.y) o.SetLocalPosition({p.x, p.y, local.z});
    lastLocal_ = p;
    applied_ = true;
}

void RectTransform::Describe(Fields& f) {
    f("anchorMin", anchorMin_);
    f("anchorMax", anchorMax_);
    f("pivot", pivot_);
    f("sizeDelta", sizeDelta_);
    f("anchoredPosition", anchoredPosition_);
    // Loaded values must win over the current local position at the next apply.
    if (f.loading()) applied_ = false;
}

void RectTransform::Awake() {
    ApplyLayout();
}

}  // namespace engine
