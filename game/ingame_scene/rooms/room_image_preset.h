// RoomImagePreset: the designer's colour table that says which room item each picture colour
// stands for. Load() turns it into the 8-bit lookup the picture conversion uses.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/image.h"
#include "engine/math/color.h"
#include "game/ingame_scene/rooms/room_item.h"

namespace corvant::tessel::ingame_scene::rooms {

// 8-bit RGBA packed as 0xRRGGBBAA: the key of a colour table.
inline uint32_t PackRgba(engine::Rgba8 c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}
// Each channel clamped to 0..1, times 255, rounded to the nearest integer with ties to even.
engine::Rgba8 ToRgba8(engine::Color c);
// "RGBA(255, 0, 0, 255)", as colours are named in the conversion's warnings.
std::string RgbaText(engine::Rgba8 c);

using RoomColorTable = std::map<uint32_t, RoomItem>;

class RoomImagePreset : public engine::DataAsset {
  public:
    struct Entry {
        engine::Color color;
        RoomItem item = RoomItem::GroundTile;
        void Describe(engine::Fields& f) {
            f.Required("color", color);
            DescribeRoomItem(f, "item", item);
        }
    };

    std::vector<Entry> entries;

    void Describe(engine::Fields& f) override { f.Required("entries", entries); }
    // Rejects a table that Load() would refuse.
    void Validate() override { Load(); }

    // One pair per entry; two entries whose colours meet in the same 8-bit key are a
    // DuplicateKeyError naming both.
    RoomColorTable Load() const;
};

}  // namespace corvant::tessel::ingame_scene::rooms
