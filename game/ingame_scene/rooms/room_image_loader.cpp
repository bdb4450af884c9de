/*
 * Converts a room picture into a definition that has passed FindRoomDefinitionFault. LoadFile
 * reads the bytes, checks the size and decodes, then passes the image and the file's stem to Load,
 * which takes the door requirement from the name and the entries from the pixels. Load and its
 * helpers throw errors that know nothing of the file; LoadFile turns them into AssetErrors that
 * do. The colour table is built once in the constructor and only read after that.
 */
#include "game/ingame_scene/rooms/room_image_loader.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace corvant::tessel::ingame_scene::rooms {

namespace {

// The range '\t'..'\r' takes in tab, line feed, vertical tab, form feed and carriage return,
// whatever the locale.
bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The pixel at column x, row y counted from the bottom, whichever way the rows are stored.
engine::Rgba8 PixelFromBottom(const engine::Image& img, int x, int y) {
    // In a picture of height 10 stored top row first, y = 0 reads stored row 9.
    return img.Pixel(x, img.origin == engine::ImageOrigin::BottomLeft ? y : img.height - 1 - y);
}

// Called by LoadFile on the size it peeked and again by Load, which can also be given an image
// directly. A side of exactly 256 passes and gives the largest half size, 129.
void CheckPictureSize(int w, int h) {
    if (w > kMaxRoomPictureSide || h > kMaxRoomPictureSide)
        throw engine::OutOfRangeError(
            engine::Format("a {0}x{1} picture is too large for a room (at most {2} pixels a side)",
                           w, h, kMaxRoomPictureSide));
}

}  // namespace

// The table is this loader's own, but the preset is held by pointer and must outlive any use of
// preset().
RoomImageLoader::RoomImageLoader(const RoomImagePreset& preset)
    : preset_(&preset), dict_(preset.Load()) {}

int32_t RoomImageLoader::ParseDoorRequirement(std::string_view name) {
    // First match of "#[^#]+#": a '#' directly followed by another starts no match, but the
    // second one may start the next try.
    std::size_t open = name.find('#');
    std::string_view group;
    bool found = false;
    while (open != std::string_view::npos) {
        std::size_t close = name.find('#', open + 1);
        if (close == std::string_view::npos) break;
        if (close > open + 1) {
            group = name.substr(open + 1, close - open - 1);
            found = true;
            break;
        }
        // The closing sign becomes the next opening one: in "room ##5#" the first pair is empty,
        // and the second and third signs then enclose "5". Only the first non-empty group counts,
        // so "#a# #3#" fails on "a".
        open = close;
    }
    if (!found)
        throw engine::OutOfRangeError(
            "no door requirement in the name: write the number of pieces between two '#' signs, "
            "as in \"room #3#\"");
    engine::Log::Info(group);

    // Surrounding white space and one leading sign are accepted, as a decimal parse would.
    std::string_view digits = group;
    while (!digits.empty() && IsWhiteSpace(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && IsWhiteSpace(digits.back())) digits.remove_suffix(1);
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a '+'. A second sign, or a
    // space after the first, fails the digit test below.
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Starts false for an empty text, which refuses "# #" and "#+#". Each character is tested
    // because from_chars would read "3a" as 3 and report success.
    bool digitsOnly = !digits.empty();
    for (char c : digits) digitsOnly = digitsOnly && c >= '0' && c <= '9';
    if (!digitsOnly)
        throw engine::FormatError("door requirement '" + std::string(group) +
                                  "' is not a whole number");
    int64_t value = 0;
    std::errc ec = std::from_chars(digits.data(), digits.data() + digits.size(), value).ec;
    if (negative) value = -value;
    // On a number too long for 64 bits from_chars leaves value at 0, so ec has to be tested along
    // with the range.
    if (ec != std::errc() || value < INT32_MIN || value > INT32_MAX)
        throw engine::FormatError("door requirement '" + std::string(group) +
                                  "' is out of the range of a 32-bit whole number");
    // A door that asks for fewer than no pieces is a typing slip, not a room.
    if (value < 0)
        throw engine::FormatError("door requirement '" + std::string(group) +
                                  "' is negative: a door needs 0 or more pieces");
    return static_cast<int32_t>(value);
}

RoomDefinition RoomImageLoader::Load(const engine::Image& picture, std::string_view name) const {
    const int w = picture.width, h = picture.height;
    CheckPictureSize(w, h);
    RoomDefinition def;
    def.doorRequirement = ParseDoorRequirement(name);
    // Adds room for the wall ring: a 6x8 picture gives the half size (4, 5), an outer size of
    // 8x10. The shift is then (-2, -3), so pixel (0, 0) lands one cell in from the corner (-3,
    // -4).
    def.halfSize = {w / 2 + 1, h / 2 + 1};
    const engine::Vec2Int shift = engine::Vec2Int{2, 2} - def.halfSize;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            engine::Rgba8 c = PixelFromBottom(picture, x, y);
            auto it = dict_.find(PackRgba(c));
            if (it != dict_.end()) {
                def.entries.emplace_back(engine::Vec2Int{x, y} + shift, it->second);
            } else {
                engine::Log::Warning("No entry found for {0}", RgbaText(c));
            }
        }
    }
    // A picture too narrow for the door gap, say, would import into a room the game refuses.
    if (auto fault = FindRoomDefinitionFault(def))
        throw engine::OutOfRangeError(engine::Format(
            "a {0}x{1} picture makes a room the game refuses: {2}", w, h, fault->reason));
    return def;
}

RoomDefinition RoomImageLoader::LoadFile(const std::filesystem::path& file,
                                         engine::Vec2Int* pictureSize) const {
    const std::string source = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::AssetError(source, "", "cannot open the picture");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    int w = 0, h = 0;
    if (!engine::PeekImageSize(data, w, h))
        throw engine::AssetError(source, "", "not a readable picture");
    // Set before the size check, so a caller learns the size even of a picture that is then
    // refused as too large.
    if (pictureSize) *pictureSize = {w, h};
    try {
        CheckPictureSize(w, h);  // before decoding, so that a huge picture costs nothing
        return Load(engine::DecodeImage(data, source, engine::ImageOrigin::BottomLeft),
                    file.stem().string());
    } catch (const engine::AssetError&) {
        // An AssetError passes through unchanged; other engine errors are wrapped below with the
        // file's path.
        throw;
    } catch (const engine::Error& e) {
        throw engine::AssetError(source, "", e.what());
    }
}

}  // namespace corvant::tessel::ingame_scene::rooms
