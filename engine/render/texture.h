// Texture: pixels a backend uploads once and draws from (sprite pictures, the font atlas).
// Each texture has a process-wide unique id so that a backend can cache its upload; `version`
// changes when the pixels do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat : uint8_t {
    Rgba8,  // 4 bytes per pixel
    Alpha8  // 1 byte per pixel (coverage, as the font atlas)
};

class Texture {
  public:
    Texture(std::string name, int width, int height, TextureFormat format);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    uint32_t id() const { return id_; }
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // Rows bottom first (GL order): pixel (0, 0) is the lower-left one.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() {
        ++version_;
        return pixels_;
    }
    uint32_t version() const { return version_; }

  private:
    uint32_t id_;
    std::string name_;
    int width_, height_;
    TextureFormat format_;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
};

}  // namespace engine
