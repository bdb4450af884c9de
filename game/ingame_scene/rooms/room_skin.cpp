/*
 * Builds the item-to-template lookup from the designer's entries and stops at the first bad one.
 */
#include "game/ingame_scene/rooms/room_skin.h"

#include "engine/core/errors.h"
#include "engine/core/format.h"

namespace corvant::tessel::ingame_scene::rooms {

std::map<RoomItem, engine::Template*> RoomSkin::Load() const {
    std::map<RoomItem, engine::Template*> map;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (!e.prototype)
            throw engine::InvalidOperationError(engine::Format(
                "room skin entry {0} ({1}) has no template", i, RoomItemName(e.item)));
        // A repeated item leaves the earlier pair in place and reports false. The map holds plain
        // pointers and does not itself keep the templates alive.
        if (!map.emplace(e.item, e.prototype.get()).second)
            throw engine::DuplicateKeyError(
                engine::Format("room skin lists {0} twice (entry {1})", RoomItemName(e.item), i));
    }
    return map;
}

}  // namespace corvant::tessel::ingame_scene::rooms
