// Room: the scene component that stands for one built room — the definition it was built from,
// its place on the grid and its door. The room's floor, walls, door and items are not its
// children (they live under the common rooms parent, so they do not rise with the room object),
// but they belong to it: destroying the room object destroys them too, so that a long match
// keeps only the live rooms' objects.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "game/ingame_scene/doors/door.h"
#include "game/ingame_scene/rooms/room_definition.h"

namespace corvant::tessel::ingame_scene::rooms {

// What the largest room of a match holds: a room is made ready for it, so that a passed room's
// kept memory takes any later room without allocating.
struct RoomCapacity {
    std::size_t entries = 0;  // items in the definition
    std::size_t owned = 0;    // floor, wall ring, door and items
    void Fit(const RoomDefinition& def);
};

class Room : public engine::Component {
  public:
    void Init(const RoomDefinition& def, engine::Vec2Int pos, const RoomCapacity& capacity);

    const RoomDefinition& def() const { return def_; }
    // Outer size in cells, the wall ring included.
    engine::Vec2Int Size() const { return size_; }
    // The room's grid position: its local cell (0, 0).
    engine::Vec2Int Position() const { return position_; }
    // One row below the room's lowest row in its local column 0: the top row of the room before.
    engine::Vec2Int StartPosition() const {
        return position_ - engine::Vec2Int{0, def_.halfSize.y};
    }

    doors::Door* Door() const { return door_.Get(); }
    void SetDoor(doors::Door* door) { door_ = door; }
    // An object built for this room, destroyed with it.
    void Own(engine::SceneObject& obj) { owned_.emplace_back(&obj); }
    void OnDestroy() override;

    // The character has come into the room, or left it: the door starts or stops watching.
    void OnPlayerEntered();
    void OnPlayerLeft();

  private:
    RoomDefinition def_;
    engine::Vec2Int size_;
    engine::Vec2Int position_;
    engine::Ref<doors::Door> door_;
    std::vector<engine::Ref<engine::SceneObject>> owned_;
};

}  // namespace corvant::tessel::ingame_scene::rooms
