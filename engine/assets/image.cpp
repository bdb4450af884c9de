/*
 * Turns encoded picture bytes into an RGBA8 pixel buffer and back, with stb_image doing the format
 * work. Loading from a path reads the whole file into memory and passes it to DecodeImage, which
 * checks size limits, decodes, then copies the rows in the requested order. Failures on that path
 * surface as AssetError, while the peek and the PNG writer report theirs through a bool. The
 * origin stored in the image decides what row 0 means, and the writer relies on it to put rows
 * back top-down.
 */
#include "engine/assets/image.h"

#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/errors.h"
#include "stb_image.h"
#include "stb_image_write.h"

namespace engine {

Rgba8 Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw OutOfRangeError("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") is outside a " + std::to_string(width) + "x" +
                              std::to_string(height) + " picture");
    // The cast comes first so that the offset is computed in size_t, not int. In a picture 10
    // wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw OutOfRangeError("pixel outside the picture");
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

namespace {

// The decoder trusts a PNG chunk's declared length and reserves it before reading: every chunk
// must fit in the bytes there are, and the picture's size is checked, before it runs.
void CheckBounds(const std::string& bytes, const std::string& sourceName) {
    static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
    // Other formats skip the chunk walk and get only the size check below. Input shorter than 8
    // bytes compares unequal, so it skips the walk too.
    if (bytes.compare(0, 8, kPng, 8) == 0) {
        std::size_t at = 8;
        bool sawData = false;
        while (at + 8 <= bytes.size()) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
            // The length is big-endian: bytes 00 00 01 00 give 256. Holding it in 64 bits keeps
            // the additions of 12 below from wrapping.
            const uint64_t length = (uint64_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
            // 12 is the chunk's length, type and checksum fields, 4 bytes each. The loop condition
            // keeps `at` within the data, so the subtraction cannot underflow. In a 100-byte file
            // the chunk at byte 8 has 92 bytes left: a length of 80 passes, 81 throws.
            if (length + 12 > bytes.size() - at)
                throw AssetError(sourceName, "",
                                 "not a readable picture (its chunk at byte " + std::to_string(at) +
                                     " declares " + std::to_string(length) +
                                     " bytes, but the file ends before)");
            if (std::memcmp(p + 4, "IEND", 4) == 0) break;
            // The decoder copies an empty first data chunk into a buffer it has not made yet.
            if (std::memcmp(p + 4, "IDAT", 4) == 0 && !sawData) {
                if (length == 0)
                    throw AssetError(sourceName, "",
                                     "not a readable picture (its first data chunk is empty)");
                sawData = true;
            }
            at += 12 + length;
        }
    }
    int w = 0, h = 0, channels = 0;
    // Bytes whose header cannot be read pass through here without an error; the decode that
    // follows fails on them and gives the reason.
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &w, &h, &channels) &&
        (w > kMaxImageSide || h > kMaxImageSide))
        throw AssetError(sourceName, "",
                         "a " + std::to_string(w) + "x" + std::to_string(h) +
                             " picture is larger than " + std::to_string(kMaxImageSide) +
                             " pixels a side");
}

}  // namespace

Image DecodeImage(const std::string& bytes, const std::string& sourceName, ImageOrigin origin) {
    // stb_image takes the length as an int, so this must precede the casts here and in
    // CheckBounds.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw AssetError(sourceName, "", "not a readable picture (larger than 2 GB)");
    CheckBounds(bytes, sourceName);
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the source holds, so `channels` receives the file's own
    // count and plays no part in the sizes below.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        throw AssetError(
            sourceName, "",
            std::string("not a readable picture (") + (why ? why : "unknown reason") + ")");
    }
    Image img;
    img.width = w;
    img.height = h;
    img.origin = origin;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // The decoder's rows run top-down. With h = 3 and a bottom-left origin, row 0 is copied
        // from source row 2, row 1 from 1 and row 2 from 0.
        int src = origin == ImageOrigin::TopLeft ? y : h - 1 - y;
        std::memcpy(&img.rgba[static_cast<size_t>(y) * row], data + static_cast<size_t>(src) * row,
                    row);
    }
    stbi_image_free(data);
    return img;
}

Image LoadImageFile(const std::string& path, ImageOrigin origin) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path, "", "file not found");
    std::ostringstream ss;
    ss << in.rdbuf();
    return DecodeImage(ss.str(), path, origin);
}

bool PeekImageSize(const std::string& bytes, int& width, int& height) {
    int channels = 0;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &width, &height, &channels) != 0;
}

bool WritePng(const std::string& path, const Image& image) {
    // A picture without pixels is refused before any file is opened.
    if (image.empty()) return false;
    const int stride = image.width * 4;
    if (image.origin == ImageOrigin::TopLeft)
        return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                              stride) != 0;
    // PNG rows go top-down.
    std::vector<uint8_t> flipped(image.rgba.size());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * stride],
                    &image.rgba[static_cast<size_t>(image.height - 1 - y) * stride],
                    static_cast<size_t>(stride));
    return stbi_write_png(path.c_str(), image.width, image.height, 4, flipped.data(), stride) != 0;
}

}  // namespace engine
