// Graphic: the base of UI components that draw (Image, Text). It has a colour, takes part in
// pointer hits when `raycastTarget` is set, and carries a tint set by a selectable (a button's
// pressed colour) that multiplies its colour when drawn.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace engine {

class QuadSink;
class RectTransform;

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    RectTransform* rectTransform() const;

    // Emits the graphic's quads in its local rectangle's coordinates.
    virtual void Populate(QuadSink& sink, Rect localRect) = 0;

    void Describe(Fields& f) override;

  protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
};

// Receives quads in a graphic's local coordinates; the canvas builder places them.
class QuadSink {
  public:
    virtual ~QuadSink() = default;
    // Corners counter-clockwise from the lower left with their texture coordinates.
    virtual void Add(const Vec2 corners[4], const Vec2 uvs[4], Color color,
                     const std::shared_ptr<Texture>& texture, bool alphaTexture) = 0;
    void AddRect(Rect r, Rect uv, Color color, const std::shared_ptr<Texture>& texture,
                 bool alphaTexture);
};

}  // namespace engine
