// Room: the built room's definition, place and door.
#include "game/ingame_scene/rooms/room.h"

#include "engine/core/engine.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::tessel::ingame_scene::rooms {

void Room::Init(const RoomDefinition& def, engine::Vec2Int pos) {
    def_ = def;
    size_ = def.halfSize * 2;
    position_ = pos;
    // Floor, wall ring, door and items, owned in one buffer.
    owned_.reserve(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) +
                   2 * static_cast<std::size_t>(size_.x + size_.y) + def.entries.size() + 1);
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
