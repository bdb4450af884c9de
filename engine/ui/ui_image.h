// UIImage (templates: "Image"): a UI picture (or a plain coloured rectangle without one). With
// "imageType": "Filled" it shows only the `fillAmount` (0..1) part of the picture: horizontally
// from the left (origin 0) or right (1), vertically from the bottom (0) or top (1), or radially
// around the centre starting at the bottom (0), right (1), top (2) or left (3), clockwise unless
// `fillClockwise` is off.
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class UIImage : public Graphic {
  public:
    const SpriteRef& sprite() const { return sprite_; }
    void SetSprite(SpriteRef s) { sprite_ = std::move(s); }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool fillClockwise() const { return fillClockwise_; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    void Populate(QuadSink& sink, Rect localRect) override;
    void Describe(Fields& f) override;

  private:
    void PopulateRadial(QuadSink& sink, Rect r, Rect uv, Color c);

    SpriteRef sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
