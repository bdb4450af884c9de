// SpriteRenderer: draws a sprite as a quad in the world, facing -Z of its object, sized by the
// sprite's pixels per unit, tinted by `color` and the material's colour. Fields: "sprite"
// ("sprite:fx/spark.png"), "color", "flipX", "flipY", "material", "sortingOrder".
#pragma once

#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    const SpriteRef& sprite() const { return sprite_; }
    void SetSprite(SpriteRef s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlip(bool x, bool y) { flipX_ = x, flipY_ = y; }

    void Describe(Fields& f) override;

  private:
    SpriteRef sprite_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
