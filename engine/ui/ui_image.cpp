/*
 * Turns a picture into quads: one rectangle when simple, full or filled along an axis, and a fan
 * of triangles when filled radially. Partial fills cut the rectangle and its texture coordinates
 * by the same fraction, so the picture is cropped and not squeezed. Populate fits the aspect ratio
 * first, and the fill then works on the fitted rectangle.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/fields.h"
#include "engine/math/mathf.h"

namespace engine {

void UIImage::Describe(Fields& f) {
    Graphic::Describe(f);
    f("sprite", sprite_);
    f.Enum("imageType", type_, {{"Simple", 0}, {"Filled", 1}});
    f.Enum("fillMethod", fillMethod_, {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    f("fillOrigin", fillOrigin_);
    f("fillAmount", fillAmount_);
    f("fillClockwise", fillClockwise_);
    f("preserveAspect", preserveAspect_);
    if (f.loading()) {
        if (fillAmount_ < 0 || fillAmount_ > 1) f.Fail("fillAmount must lie between 0 and 1");
        // A radial fill can start at any of four sides, a straight one at either of two ends.
        const int origins = fillMethod_ == FillMethod::Radial360 ? 4 : 2;
        if (fillOrigin_ < 0 || fillOrigin_ >= origins)
            f.Fail("fillOrigin must lie between 0 and " + std::to_string(origins - 1) +
                   " for this fill method");
    }
}

void UIImage::Populate(QuadSink& sink, Rect r) {
    const Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    const Rect uvFull = sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1};
    const std::shared_ptr<Texture> none;
    const std::shared_ptr<Texture>& tex = sprite_ ? sprite_->texture() : none;
    // The size checks keep the divisions below away from zero.
    if (preserveAspect_ && sprite_ && r.width > 0 && r.height > 0) {
        const Vec2 s = sprite_->size();
        const float aspect = s.y > 0 ? s.x / s.y : 1.f;
        // Too wide for the picture, so the width shrinks and the rest is split evenly: a square
        // sprite in 200 x 100 gets width 100 and moves right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    if (type_ == ImageType::Simple || fillAmount_ >= 1) {
        sink.AddRect(r, uvFull, c, tex, false);
        return;
    }
    if (fillAmount_ <= 0) return;
    const float f = fillAmount_;
    Rect uv = uvFull;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            // Moves the start past the hidden part, which needs the full width and so comes before
            // the scaling. With width 100 and fill 0.25, x moves by 75 and width becomes 25.
            if (fillOrigin_ == 1) {
                r.x += r.width * (1 - f);
                uv.x += uv.width * (1 - f);
            }
            r.width *= f;
            uv.width *= f;
            sink.AddRect(r, uv, c, tex, false);
            break;
        case FillMethod::Vertical:
            if (fillOrigin_ == 1) {
                r.y += r.height * (1 - f);
                uv.y += uv.height * (1 - f);
            }
            r.height *= f;
            uv.height *= f;
            sink.AddRect(r, uv, c, tex, false);
            break;
        case FillMethod::Radial360:
            PopulateRadial(sink, r, uv, c);
            break;
    }
}

void UIImage::PopulateRadial(QuadSink& sink, Rect r, Rect uv, Color c) {
    // Works on the rectangle mapped to [-1, 1]^2, where its corners lie at eighths of a turn
    // from the axis-aligned start directions; the filled part is a fan around the centre.
    const float pi = std::numbers::pi_v<float>;
    static constexpr float startAngles[4] = {-0.5f, 0.f, 0.5f,
                                             1.f};  // bottom, right, top, left (turns of pi)
    // SetFillOrigin stores its value unchecked, so the clamp keeps the index inside the table.
    const float a0 = startAngles[std::clamp(fillOrigin_, 0, 3)] * pi;
    const float sign = fillClockwise_ ? -1.f : 1.f;
    // Maps a fraction of the turn to the square's edge by dividing the direction by its larger
    // component: at 45 degrees (0.707, 0.707) becomes (1, 1). That component is never near zero
    // for a unit direction.
    auto boundary = [&](float t) {
        const float a = a0 + sign * 2 * pi * t;
        const Vec2 d{Mathf::Cos(a), Mathf::Sin(a)};
        const float m = std::max(std::abs(d.x), std::abs(d.y));
        return d / m;
    };
    // Room for the start, up to four corners and the end.
    Vec2 points[6];
    int n = 0;
    points[n++] = boundary(0);
    for (int k = 0; k < 4; ++k) {
        const float t = 0.125f + 0.25f * k;
        // Corners lie at 0.125, 0.375, 0.625 and 0.875 of the turn. A fill of 0.5 passes two,
        // giving four points and three triangles. The strict comparison avoids adding a corner
        // twice when the fill ends exactly on it.
        if (t < fillAmount_) points[n++] = boundary(t);
    }
    points[n++] = boundary(fillAmount_);
    auto toLocal = [&](Vec2 p) {
        return Vec2{r.x + (p.x + 1) * 0.5f * r.width, r.y + (p.y + 1) * 0.5f * r.height};
    };
    auto toUv = [&](Vec2 p) {
        return Vec2{uv.x + (p.x + 1) * 0.5f * uv.width, uv.y + (p.y + 1) * 0.5f * uv.height};
    };
    const std::shared_ptr<Texture> none;
    const std::shared_ptr<Texture>& tex = sprite_ ? sprite_->texture() : none;
    for (int i = 0; i + 1 < n; ++i) {
        // Each triangle of the fan as a quad whose last two corners coincide, counter-clockwise.
        const Vec2 a = fillClockwise_ ? points[i + 1] : points[i];
        // A clockwise fill lists its points in clockwise order, so each pair is swapped to keep
        // the winding QuadSink expects.
        const Vec2 b = fillClockwise_ ? points[i] : points[i + 1];
        const Vec2 corners[4] = {toLocal({0, 0}), toLocal(a), toLocal(b), toLocal(b)};
        const Vec2 uvs[4] = {toUv({0, 0}), toUv(a), toUv(b), toUv(b)};
        sink.Add(corners, uvs, c, tex, false);
    }
}

}  // namespace engine
