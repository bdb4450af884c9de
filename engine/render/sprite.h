// Sprite: a picture from a PNG file under assets/, shown by UI images and sprite renderers.
// Designers write sprite fields as "sprite:ui/coin.png". Sprites are shared: every field naming
// the same file of the same asset folder gets the same sprite while any of them holds it.
#pragma once

#include <memory>
#include <string>

#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace engine {

class AssetDatabase;
class Fields;

class Sprite {
  public:
    Sprite(std::string path, std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.f);

    // The sprite of a PNG file under the database's folder, loaded on first use.
    static std::shared_ptr<Sprite> Load(AssetDatabase& assets, const std::string& path);

    const std::string& path() const { return path_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Size in pixels and in world units (for sprite renderers).
    Vec2 size() const {
        return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The sprite's area of its texture in UV coordinates (0..1, origin lower left).
    Rect uv() const { return uv_; }

  private:
    std::string path_;
    std::shared_ptr<Texture> texture_;
    float pixelsPerUnit_;
    Rect uv_{0, 0, 1, 1};
};

// A sprite field: "sprite:path.png", or null for none.
class SpriteRef {
  public:
    SpriteRef() = default;
    SpriteRef(std::shared_ptr<Sprite> s) : sprite_(std::move(s)) {}
    Sprite* get() const { return sprite_.get(); }
    Sprite* operator->() const { return sprite_.get(); }
    explicit operator bool() const { return sprite_ != nullptr; }
    bool operator==(const SpriteRef& o) const { return sprite_ == o.sprite_; }
    const std::shared_ptr<Sprite>& shared() const { return sprite_; }

  private:
    std::shared_ptr<Sprite> sprite_;
};

void VisitField(Fields& f, SpriteRef& ref);

}  // namespace engine
