#include "platform/gl/gl_texture_cache.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/core/log.h"

namespace platform::gl {

namespace {
bool PowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}
}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : entries_) glDeleteTextures(1, &e.name);
}

unsigned GlTextureCache::Get(const std::shared_ptr<engine::Texture>& texture) {
    auto it = entries_.find(texture->id());
    if (it == entries_.end()) {
        Entry e;
        e.texture = texture;
        glGenTextures(1, &e.name);
        it = entries_.emplace(texture->id(), e).first;
    }
    Entry& e = it->second;
    if (e.version != texture->version()) {
        Upload(*texture, e.name);
        e.version = texture->version();
    }
    return e.name;
}

void GlTextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlTextureCache::Upload(const engine::Texture& t, unsigned name) {
    const bool alpha = t.format() == engine::TextureFormat::Alpha8;
    const std::size_t expected = static_cast<std::size_t>(t.width()) *
                                 static_cast<std::size_t>(t.height()) * (alpha ? 1 : 4);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.width() <= 0 || t.height() <= 0 || t.pixels().size() < expected) {
        // A texture without its pixels draws as one clear pixel rather than reading past the end.
        engine::Log::Warning("Texture '{0}' holds {1} bytes for {2}x{3} pixels; drawn as empty", t.name(),
                     t.pixels().size(), t.width(), t.height());
        const uint8_t clear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        return;
    }
    const GLenum format = alpha ? GL_ALPHA : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), t.width(), t.height(), 0, format,
                 GL_UNSIGNED_BYTE, t.pixels().data());
    const bool mipmaps = PowerOfTwo(t.width()) && PowerOfTwo(t.height());
    if (mipmaps && mipmapsOnCpu_)
        UploadMipmaps(t.pixels().data(), t.width(), t.height(), alpha ? 1 : 4, format);
    else if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlTextureCache::UploadMipmaps(const uint8_t* pixels, int width, int height, int channels,
                                   unsigned format) {
    level_.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                       static_cast<std::size_t>(channels));
    for (int level = 1; width > 1 || height > 1; ++level) {
        // Each texel of the next level averages the 2x2 (or, along an edge of one texel, 2x1)
        // texels above it.
        const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
        const int dx = width > 1 ? 1 : 0, dy = height > 1 ? 1 : 0;
        nextLevel_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                          static_cast<std::size_t>(channels));
        auto at = [&](int x, int y, int c) {
            return static_cast<unsigned>(
                level_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) * static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(c)]);
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < channels; ++c) {
                    const int x0 = x * 2, y0 = y * 2;
                    const unsigned sum = at(x0, y0, c) + at(x0 + dx, y0, c) + at(x0, y0 + dy, c) +
                                         at(x0 + dx, y0 + dy, c);
                    nextLevel_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                static_cast<std::size_t>(x)) * static_cast<std::size_t>(channels) +
                               static_cast<std::size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
                }
        level_.swap(nextLevel_);
        width = w;
        height = h;
        glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format), width, height, 0, format,
                     GL_UNSIGNED_BYTE, level_.data());
    }
}

}  // namespace platform::gl
