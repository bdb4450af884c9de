/*
 * Creates textures with zeroed pixels and a fresh id.
 */
#include "engine/render/texture.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so textures made on different threads get different ids.
std::atomic<uint32_t> nextTextureId{1};
}

// The cast makes the product a size_t: 2 x 3 pixels take 24 bytes as Rgba8, 6 as Alpha8.
Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : id_(nextTextureId++),
      name_(std::move(name)),
      width_(width),
      height_(height),
      format_(format),
      pixels_(static_cast<std::size_t>(width) * height * (format == TextureFormat::Rgba8 ? 4 : 1),
              0) {}

}  // namespace engine
