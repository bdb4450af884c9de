// Canvas: the root of a UI tree. An overlay canvas is drawn over everything; a camera canvas is
// drawn by its camera (or the main camera) after the world, `planeDistance` in front of it; a
// world canvas is a rectangle placed in the scene like any object. Overlay and camera canvases
// lay out in canvas units scaled to the screen: the reference resolution (1080x1920) matched to
// the screen by width (0) or height (1) or in between, or, in the Expand mode, scaled so that the
// whole reference rectangle fits on the screen (on a screen of another shape the canvas grows
// along the longer side: what is laid out for the reference stays inside), and their root is placed
// so that world positions under them are screen pixels (origin lower left). Between canvases the
// drawing order is sorting layer, then sorting order, then the order in which they were enabled. A
// canvas under another canvas is part of that canvas.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

class RectTransform;

using RenderMode = CanvasRenderMode;

enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };

class Canvas : public Component {
  public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingLayerID() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* c) { worldCamera_ = c; }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return match_; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; }

    // True when no canvas encloses this one.
    bool isRootCanvas() const;
    // Canvas units per screen pixel inverse: pixels per canvas unit for this screen.
    float ScaleFactor(Vec2Int screen) const;
    // Pixels per reference unit of a `reference` layout matched to `screen` (0 width, 1 height):
    // what a scaling canvas uses, and what lets pointer speeds mean the same on any screen.
    static float ReferenceScale(Vec2Int screen, Vec2 reference = {1080, 1920}, float match = 0.5f);
    // The camera that draws a camera canvas (none for overlays or without any camera).
    Camera* DrawingCamera() const;
    // Places a root screen canvas over the screen (called before every layout pass).
    void Drive(Vec2Int screen);
    RectTransform& rectTransform();
    uint64_t enableSerial() const { return enableSerial_; }

    void Describe(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    float planeDistance_ = 100;
    Ref<Camera> worldCamera_;
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0.5f;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    bool scaleWithScreenSize_ = true;
    float constantScale_ = 1;
    Ref<RectTransform> rect_;
    uint64_t enableSerial_ = 0;
};

}  // namespace engine
