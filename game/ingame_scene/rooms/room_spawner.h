// RoomSpawner: the chain of rooms of one match. It builds the queue's rooms first, in order, then
// rooms drawn at random from the pool, each stacked directly above the one before; the player is
// always in the second newest room, with one room ready ahead. At most five rooms live: when a
// sixth is built the oldest room object is destroyed, and with it everything built for it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/rooms/room_spawner_configs.h"
#include "grids/world_grid.h"

namespace corvant::tessel::ingame_scene::rooms {

class RoomBuilderService;

class RoomSpawner {
  public:
    using Configs = RoomSpawnerConfigs;

    static constexpr int32_t StartSize = 2;   // rooms built by Init
    static constexpr int32_t DeleteSize = 6;  // this many live rooms deletes the oldest
    // How far below its place a new room starts when it rises into place, in world units, and
    // how long it takes.
    static constexpr float kRiseDistance = 20.f;
    static constexpr float kRiseDuration = 1.f;

    RoomSpawner(const Configs& roomConfigs, grids::WorldGrid& worldGrid,
                engine::SceneObject* roomsParent);

    // Builds the first two rooms and lets the first room's door watch the character.
    void Init();
    // The character has opened the current room's door: the next room is built and the room
    // ahead becomes the current one, which is returned.
    Room* Advance();

    Room* CurrentRoom() const;
    Room* NextRoom() const;
    const std::vector<engine::Ref<Room>>& rooms() const { return rooms_; }
    // Whether `cell` lies in one of the live rooms, the wall ring included, or within `margin`
    // cells of one (what the in-game scene tells stray projectiles).
    bool IsNearLiveRooms(engine::Vec2Int cell, int32_t margin) const;
    // Rooms built so far in this match.
    int32_t index() const { return index_; }

  private:
    Room& LiveCurrentRoom() const;
    void SpawnNext();
    const RoomDefinition& GetNextRoom() const;
    void AdvancePosition(const RoomDefinition& def);

    std::vector<engine::Ref<Room>> rooms_;
    int32_t prevOffset_ = 0;
    engine::Vec2Int pos_;
    int32_t index_ = 0;
    RoomBuilderService* roomBuilder_ = nullptr;
    engine::Ref<grids::WorldGrid> grid_;
    engine::Ref<engine::SceneObject> roomsParent_;
    Configs configs_;
};

}  // namespace corvant::tessel::ingame_scene::rooms
