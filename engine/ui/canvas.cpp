/*
 * Fits a root screen canvas to the screen and keeps the canvas registered with the render system
 * while it is enabled. Drive takes pixels per canvas unit from ScaleFactor, divides the screen
 * size by it to get the rectangle in canvas units, and puts the same factor on the object's scale
 * so that its children land on pixels. World-space and nested canvases keep their own placement.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int Canvas::sortingLayerID() const {
    return SortingLayers::Index(sortingLayerName_);
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* p = sceneObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor(Vec2Int screen) const {
    if (!scaleWithScreenSize_ || referenceResolution_.x <= 0 || referenceResolution_.y <= 0 ||
        screen.x <= 0 || screen.y <= 0)
        return constantScale_;
    // The smaller ratio wins so that both reference sides fit: 1080x2400 against 1080x1920 gives
    // min(1, 1.25) = 1, and the canvas grows to 1080x2400 units.
    if (matchMode_ == ScreenMatchMode::Expand)
        return std::min(static_cast<float>(screen.x) / referenceResolution_.x,
                        static_cast<float>(screen.y) / referenceResolution_.y);
    return ReferenceScale(screen, referenceResolution_, match_);
}

float Canvas::ReferenceScale(Vec2Int screen, Vec2 reference, float match) {
    // Guards the logarithms below against an empty screen. Both reference sides must be above
    // zero; ScaleFactor checks its own before calling.
    if (screen.x <= 0 || screen.y <= 0) return 1;
    // Matching in log space keeps halving the width and doubling the height neutral.
    const float lw = Mathf::Log2(static_cast<float>(screen.x) / reference.x);
    const float lh = Mathf::Log2(static_cast<float>(screen.y) / reference.y);
    // With a 2160x960 screen, a 1080x1920 reference and match 0.5, lw is 1 and lh is -1, so the
    // result is 2^0 = 1. Averaging the plain ratios 2 and 0.5 would give 1.25.
    return Mathf::Exp2(lw + (lh - lw) * match);
}

Camera* Canvas::DrawingCamera() const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera_.Get(); c && c->isActiveAndEnabled()) return c;
    return Camera::main();
}

RectTransform& Canvas::rectTransform() {
    if (!rect_) {
        auto* rt = sceneObject().GetComponent<RectTransform>();
        rect_ = rt ? rt : sceneObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

void Canvas::Drive(Vec2Int screen) {
    RectTransform& rt = rectTransform();
    if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) {
        // Repeated on every call, so a canvas switched to world space or moved under another one
        // stops being driven.
        rt.SetDriven(false);
        return;
    }
    const float scale = ScaleFactor(screen);
    rt.SetDriven(true);
    rt.SetPivot({0.5f, 0.5f});
    // A 540x960 screen at scale 0.5 gives 1080x1920 units, centred at pixel (270, 480).
    rt.SetSizeDeltaDriven(
        {static_cast<float>(screen.x) / scale, static_cast<float>(screen.y) / scale});
    SceneObject& o = sceneObject();
    o.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
    o.SetRotation(Quat::Identity());
    const Vec3 parentScale = o.parent() ? o.parent()->lossyScale() : Vec3::One();
    // Divides out the parent's scale so the world scale comes out as wanted: 0.5 under a parent
    // scaled by 2 becomes 0.25. A zero parent axis leaves the value undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    o.SetLocalScale(
        {div(scale, parentScale.x), div(scale, parentScale.y), div(scale, parentScale.z)});
}

void Canvas::Describe(Fields& f) {
    f.Enum("renderMode", renderMode_,
           {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    f("sortingLayerName", sortingLayerName_);
    f("sortingOrder", sortingOrder_);
    f("planeDistance", planeDistance_);
    f("worldCamera", worldCamera_);
    f("referenceResolution", referenceResolution_);
    f("matchWidthOrHeight", match_);
    f.Enum("screenMatchMode", matchMode_, {{"MatchWidthOrHeight", 0}, {"Expand", 1}});
    f("scaleWithScreenSize", scaleWithScreenSize_);
    f("scaleFactor", constantScale_);
    if (f.loading()) {
        if (match_ < 0 || match_ > 1)
            f.Fail("matchWidthOrHeight must lie between 0 (width) and 1 (height)");
        // Drive divides the screen size by this factor whenever screen scaling is off, so zero
        // cannot be accepted.
        if (constantScale_ <= 0) f.Fail("scaleFactor must be greater than 0");
    }
}

void Canvas::Awake() {
    // Called for its side effect: it adds a RectTransform if the object has none.
    rectTransform();
    // Pointer input reaches canvases through the event system.
    sceneObject().engine().GetSystem<EventSystem>();
    Drive(sceneObject().engine().GetSystem<RenderSystem>().screenSize());
}

void Canvas::OnEnable() {
    static uint64_t serial = 0;
    // The counter is shared by all canvases and only rises, so disabling and enabling one again
    // moves it behind the others in enable order.
    enableSerial_ = ++serial;
    sceneObject().engine().GetSystem<RenderSystem>().Add(this);
}

void Canvas::OnDisable() {
    sceneObject().engine().GetSystem<RenderSystem>().Remove(this);
}

}  // namespace engine
