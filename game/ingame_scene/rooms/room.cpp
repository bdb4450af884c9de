// Room: the built room's definition, place and door.
#include "game/ingame_scene/rooms/room.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::tessel::ingame_scene::rooms {

void RoomCapacity::Fit(const RoomDefinition& def) {
    const engine::Vec2Int size = def.halfSize * 2;
    entries = std::max(entries, def.entries.size());
    owned = std::max(owned, static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) +
                                2 * static_cast<std::size_t>(size.x + size.y) +
                                def.entries.size() + 1);
}

void Room::Init(const RoomDefinition& def, engine::Vec2Int pos, const RoomCapacity& capacity) {
    RoomCapacity need = capacity;
    need.Fit(def);
    // A copy into a buffer large enough keeps it.
    def_.entries.reserve(need.entries);
    def_ = def;
    size_ = def.halfSize * 2;
    position_ = pos;
    // Floor, wall ring, door and items, owned in one buffer.
    owned_.reserve(need.owned);
}

void Room::OnPlayerEntered() {
    engine::Require(*this, door_.Get(), "a door").OnPlayerEnteredRoom();
}

void Room::OnPlayerLeft() {
    engine::Require(*this, door_.Get(), "a door").OnPlayerLeftRoom();
}

}  // namespace corvant::tessel::ingame_scene::rooms

namespace corvant::tessel::ingame_scene::rooms {

void Room::OnDestroy() {
    for (engine::Ref<engine::SceneObject>& obj : owned_)
        if (obj) sceneObject().engine().Destroy(obj.Get());
    owned_.clear();
}

}  // namespace corvant::tessel::ingame_scene::rooms
