// GlTextureCache: the GL copies of the engine's textures. A texture is uploaded the first time a
// frame draws it and again when its pixels change (its version moves on); copies whose texture
// is gone are deleted by Collect. Coverage textures (glyph atlases) become GL alpha textures.
// Power-of-two textures get mipmaps (on a GL that draws on the CPU averaged here rather than by
// glGenerateMipmap, which such a GL runs as shaders it first compiles: a hitch at start-up);
// others are clamped to the edge with no mipmaps, as WebGL 1 requires.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace platform::gl {

class GlTextureCache {
  public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of the texture, uploading it when new or changed.
    unsigned Get(const std::shared_ptr<engine::Texture>& texture);
    // Deletes the copies of textures that no longer exist.
    void Collect();
    std::size_t size() const { return entries_.size(); }
    // Whether mipmaps are averaged here instead of by the GL (off until set).
    void SetMipmapsOnCpu(bool on) { mipmapsOnCpu_ = on; }

  private:
    struct Entry {
        std::weak_ptr<engine::Texture> texture;
        unsigned name = 0;
        uint32_t version = 0;
    };
    void Upload(const engine::Texture& texture, unsigned name);
    // Uploads the levels below level 0 of a power-of-two image of `channels` bytes a pixel.
    void UploadMipmaps(const uint8_t* pixels, int width, int height, int channels, unsigned format);

    std::unordered_map<uint32_t, Entry> entries_;
    std::vector<uint8_t> level_, nextLevel_;  // scratch for the mipmaps
    bool mipmapsOnCpu_ = false;
};

}  // namespace platform::gl
