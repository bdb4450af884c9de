// Pictures: RGBA8 pixels decoded from PNG files with stb_image, and written back as PNG.
// Rows are stored bottom-up when asked (room pictures read pixel (0, 0) as the lower-left one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba8&) const = default;
};

enum class ImageOrigin { TopLeft, BottomLeft };

struct Image {
    int width = 0;
    int height = 0;
    ImageOrigin origin = ImageOrigin::TopLeft;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, row by row from `origin`

    bool empty() const { return width == 0 || height == 0; }
    // The pixel at column x, row y counted from the image's origin row.
    Rgba8 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 c);
};

// Pictures larger than this on either side are refused before they are decoded.
inline constexpr int kMaxImageSide = 8192;

// Decodes a PNG (or any format stb_image reads). A missing or undecodable file is an AssetError
// naming `sourceName` and the decoder's reason; so is a PNG chunk that declares more bytes than
// the file has, or a picture larger than kMaxImageSide, both found before anything is reserved.
Image DecodeImage(const std::string& bytes, const std::string& sourceName,
                  ImageOrigin origin = ImageOrigin::TopLeft);
Image LoadImageFile(const std::string& path, ImageOrigin origin = ImageOrigin::TopLeft);
// Reads only the picture's header, so that callers can refuse absurd sizes before decoding.
// False when the bytes are not a picture that DecodeImage would read.
bool PeekImageSize(const std::string& bytes, int& width, int& height);
// Writes a PNG; false when the file cannot be written.
[[nodiscard]] bool WritePng(const std::string& path, const Image& image);

}  // namespace engine
