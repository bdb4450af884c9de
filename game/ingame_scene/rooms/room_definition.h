// RoomDefinition: one room as the builder needs it, made from a room picture by the import step
// and stored inside its RoomDefinitionAsset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/math/vec.h"
#include "game/ingame_scene/rooms/room_item.h"

namespace corvant::tessel::ingame_scene::rooms {

struct RoomDefinition {
    struct Entry {
        engine::Vec2Int pos;  // room-local cell; (0, 0) is the room's own position
        RoomItem item = RoomItem::GroundTile;

        Entry() = default;
        Entry(engine::Vec2Int p, RoomItem i) : pos(p), item(i) {}
        bool operator==(const Entry&) const = default;

        void Describe(engine::Fields& f) {
            f.Required("pos", pos);
            DescribeRoomItem(f, "item", item);
        }
    };

    std::vector<Entry> entries;
    int32_t doorRequirement = 3;
    engine::Vec2Int halfSize;  // half the outer size, wall ring included
    int32_t frontHoleStart = -1;
    int32_t frontHoleEnd = 2;  // also the door's column

    bool operator==(const RoomDefinition&) const = default;

    void Describe(engine::Fields& f) {
        f("entries", entries);
        f("doorRequirement", doorRequirement);
        f("halfSize", halfSize);
        f("frontHoleStart", frontHoleStart);
        f("frontHoleEnd", frontHoleEnd);
    }
};

// Why the room builder could not use a definition: the member at fault, as a JSON pointer within
// the definition ("/halfSize"), and the reason.
struct RoomDefinitionFault {
    std::string pointer;
    std::string reason;
};
// The first fault of `def` (no room, a half size beyond kMaxRoomHalfSize, a door gap outside the
// top row, an item outside the room), or nothing when the game can build it. The game checks
// each stored definition with it as it loads, and the import step each picture's definition, so
// that no picture imports into a room the game refuses.
std::optional<RoomDefinitionFault> FindRoomDefinitionFault(const RoomDefinition& def);

}  // namespace corvant::tessel::ingame_scene::rooms
