/*
 * Tests a room definition against the limits the builder relies on: first the size, then the door
 * gap, then each entry's cell. The first breach ends the test, so a definition with several faults
 * reports one at a time. The order is needed because the later tests use a cell range derived from
 * a half size already known to be within bounds.
 */
#include "game/ingame_scene/rooms/room_definition.h"

#include "engine/core/format.h"
#include "game/ingame_scene/rooms/room_image_loader.h"

namespace corvant::tessel::ingame_scene::rooms {

std::optional<RoomDefinitionFault> FindRoomDefinitionFault(const RoomDefinition& def) {
    const engine::Vec2Int hs = def.halfSize;
    if (hs.x < 1 || hs.y < 1 || hs.x > kMaxRoomHalfSize || hs.y > kMaxRoomHalfSize)
        return RoomDefinitionFault{
            "/halfSize", engine::Format("a room's half size lies within [1, 1]..[{2}, {2}], "
                                        "not [{0}, {1}]",
                                        hs.x, hs.y, kMaxRoomHalfSize)};
    const engine::Vec2Int min = engine::Vec2Int{1, 1} - hs;
    // A gap of one column is allowed, and so is one that reaches a corner. The default gap -1..2
    // needs a half width of at least 2, whose columns are exactly -1..2.
    if (def.frontHoleStart > def.frontHoleEnd || def.frontHoleStart < min.x ||
        def.frontHoleEnd > hs.x)
        return RoomDefinitionFault{
            "/frontHoleStart",
            engine::Format("the door gap {0}..{1} must lie within the top row's columns {2}..{3}",
                           def.frontHoleStart, def.frontHoleEnd, min.x, hs.x)};
    // Cells of the wall ring count as inside, and several entries may share a cell. The index in
    // the pointer starts at 0, so the fifth entry is "/entries/4/pos".
    for (std::size_t i = 0; i < def.entries.size(); ++i) {
        const engine::Vec2Int p = def.entries[i].pos;
        if (p.x < min.x || p.x > hs.x || p.y < min.y || p.y > hs.y)
            return RoomDefinitionFault{
                engine::Format("/entries/{0}/pos", i),
                engine::Format(
                    "cell [{0}, {1}] lies outside the room's cells [{2}, {3}]..[{4}, {5}]", p.x,
                    p.y, min.x, min.y, hs.x, hs.y)};
    }
    return std::nullopt;
}

}  // namespace corvant::tessel::ingame_scene::rooms
