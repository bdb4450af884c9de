/*
 * Turns a text map into a room picture in two passes. The first splits the text into rows of equal
 * width and drops notes and blank lines; the second maps each character to an item, looks up its
 * colour in the preset and writes one pixel. Size and shape are checked before the image is
 * allocated, and any bad character or missing colour stops the drawing with an error that names
 * its place.
 */
#include "game/ingame_scene/rooms/room_text_map.h"

#include <optional>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "game/ingame_scene/rooms/room_image_loader.h"

namespace corvant::tessel::ingame_scene::rooms {

namespace {

// The item a map character stands for; nothing for '.', false when the character is unknown.
bool ItemOf(char c, std::optional<RoomItem>& item) {
    switch (c) {
        case '.':
            // A floor cell is a known character with no item, so it returns true with an empty
            // item and Draw skips it.
            item.reset();
            return true;
        case 'g':
            item = RoomItem::GroundTile;
            return true;
        case 'o':
            item = RoomItem::Piece;
            return true;
        case '#':
            item = RoomItem::Wall;
            return true;
        case 'D':
            item = RoomItem::Door;
            return true;
        case '*':
            item = RoomItem::SuperPiece;
            return true;
        case 'V':
            item = RoomItem::VertSpitter;
            return true;
        case 'H':
            item = RoomItem::HorSpitter;
            return true;
        default:
            return false;
    }
}

}  // namespace

engine::Image RoomTextMap::Draw(std::string_view text, const RoomImagePreset& preset,
                                const std::string& source) {
    // The characters are views into the caller's text, not copies. The line number is kept because
    // skipped lines make it differ from the row index.
    struct Row {
        std::string_view chars;
        int line;
    };
    std::vector<Row> rows;
    int lineNo = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may have no newline. Adding 1 to npos would wrap to 0, leave the text
        // unchanged and loop forever, so the text is emptied instead.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before notes and blanks are skipped, so errors give the line number in the
        // source text.
        ++lineNo;
        // Strips the carriage return of Windows line ends first, so that a blank line is seen as
        // empty and widths match.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == ';') continue;
        // The first kept row sets the width. Equal widths are what let the pixel loop index every
        // row up to w.
        if (!rows.empty() && line.size() != rows.front().chars.size())
            throw engine::AssetError(
                source, "",
                engine::Format("line {0} has {1} characters, but the first row has {2}", lineNo,
                               line.size(), rows.front().chars.size()));
        rows.push_back({line, lineNo});
    }
    if (rows.empty()) throw engine::AssetError(source, "", "the map has no rows");
    const int w = static_cast<int>(rows.front().chars.size());
    const int h = static_cast<int>(rows.size());
    if (w > kMaxRoomPictureSide || h > kMaxRoomPictureSide)
        throw engine::AssetError(source, "",
                                 engine::Format("a {0}x{1} map is too large for a room (at most "
                                                "{2} a side)",
                                                w, h, kMaxRoomPictureSide));

    engine::Image img;
    img.width = w;
    img.height = h;
    img.origin = engine::ImageOrigin::BottomLeft;
    // Zero bytes make every pixel transparent, which is what floor cells keep. The cast comes
    // first so the product is worked out in size_t, not int.
    img.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (int i = 0; i < h; ++i) {
        for (int x = 0; x < w; ++x) {
            const char c = rows[i].chars[x];
            std::optional<RoomItem> item;
            if (!ItemOf(c, item))
                throw engine::AssetError(
                    source, "",
                    engine::Format("line {0}, column {1}: unknown character '{2}' (a room map "
                                   "uses . o * # D V H g)",
                                   rows[i].line, x + 1, c));
            if (!item) continue;
            const RoomImagePreset::Entry* entry = nullptr;
            // An item may have several colours in the table; the first match wins.
            for (const auto& e : preset.entries)
                if (e.item == *item) {
                    entry = &e;
                    break;
                }
            if (!entry)
                throw engine::AssetError(
                    source, "",
                    engine::Format("line {0}, column {1}: the colour table has no colour for {2}",
                                   rows[i].line, x + 1, RoomItemName(*item)));
            // Text runs top to bottom but the image is stored bottom-up, so rows are flipped: in a
            // map 3 rows high, row 0 goes to y 2 and row 2 to y 0.
            img.SetPixel(x, h - 1 - i, ToRgba8(entry->color));
        }
    }
    return img;
}

}  // namespace corvant::tessel::ingame_scene::rooms
