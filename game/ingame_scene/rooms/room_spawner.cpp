// RoomSpawner: which room comes next, where it goes, and which rooms stay alive.
#include "game/ingame_scene/rooms/room_spawner.h"

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/doors/door.h"
#include "game/ingame_scene/rooms/room_builder_service.h"

namespace corvant::tessel::ingame_scene::rooms {

// Nothing is built here: rooms appear only once Init runs. The configs are copied, while the grid
// and the parent are held through Ref.
RoomSpawner::RoomSpawner(const Configs& roomConfigs, grids::WorldGrid& worldGrid,
                         engine::SceneObject* roomsParent)
    : grid_(&worldGrid), roomsParent_(roomsParent), configs_(roomConfigs) {}

void RoomSpawner::Init() {
    roomBuilder_ = plinth::services::ServiceManager::Get<RoomBuilderService>();
    if (!roomBuilder_)
        throw engine::InvalidOperationError("the room spawner needs the RoomBuilderService");
    // Every queue and pool room goes through PlanFor before the first one is built, even pool
    // rooms that may never be drawn.
    for (const auto* list : {&configs_.roomQueue, &configs_.roomPool})
        for (const auto& def : *list) roomBuilder_->PlanFor(def->data);
    // Two rooms are the minimum: CurrentRoom reads the second newest entry and throws with fewer.
    for (int32_t i = 0; i < StartSize; ++i) SpawnNext();
    LiveCurrentRoom().OnPlayerEntered();
}

Room* RoomSpawner::Advance() {
    // This must come before SpawnNext, which shifts what "second newest" means. With rooms 0 and 1
    // live, room 0 is left, room 2 is appended and room 1 becomes current.
    LiveCurrentRoom().OnPlayerLeft();
    SpawnNext();
    Room& current = LiveCurrentRoom();
    current.OnPlayerEntered();
    return &current;
}

Room& RoomSpawner::LiveCurrentRoom() const {
    Room* room = CurrentRoom();
    if (!room) throw engine::InvalidOperationError("the current room's object has been destroyed");
    return *room;
}

Room* RoomSpawner::CurrentRoom() const {
    if (rooms_.size() < 2)
        throw engine::InvalidOperationError("the room spawner has no current room before Init");
    // Null when that room's object has been destroyed; LiveCurrentRoom turns that case into an
    // exception.
    return rooms_[rooms_.size() - 2].Get();
}

Room* RoomSpawner::NextRoom() const {
    if (rooms_.empty())
        throw engine::InvalidOperationError("the room spawner has no next room before Init");
    return rooms_.back().Get();
}

bool RoomSpawner::IsNearLiveRooms(engine::Vec2Int cell, int32_t margin) const {
    for (const engine::Ref<Room>& ref : rooms_) {
        const Room* room = ref.Get();
        if (!room) continue;
        const engine::Vec2Int half = room->def().halfSize;
        // A room spans 2 * half cells, one more above its position than below. With position 0 and
        // half 5 that is rows -4 to 5; a margin of 2 widens it to -6 to 7.
        const engine::Vec2Int low = room->Position() + engine::Vec2Int{1, 1} - half;
        const engine::Vec2Int high = room->Position() + half;
        if (cell.x >= low.x - margin && cell.x <= high.x + margin && cell.y >= low.y - margin &&
            cell.y <= high.y + margin)
            return true;
    }
    return false;
}

const RoomDefinition& RoomSpawner::GetNextRoom() const {
    const auto& queue = configs_.roomQueue;
    if (index_ < static_cast<int32_t>(queue.size())) return queue[index_]->data;
    const auto& pool = configs_.roomPool;
    if (pool.empty())
        throw engine::OutOfRangeError(
            "the room queue is used up and the room pool is empty: no room to draw");
    // The upper bound must be exclusive, as the result indexes the pool directly. Draws are
    // independent, so the same room can come twice in a row.
    const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(pool.size()));
    return pool[pick]->data;
}

void RoomSpawner::AdvancePosition(const RoomDefinition& def) {
    // Centres lie the sum of both half heights apart, which makes the rooms touch without overlap.
    // With halves 5 and 7 the second centre is at y = 12: the first room ends at row 5 and the
    // second starts at 12 + 1 - 7 = 6. The first room has nothing below it and adds nothing.
    if (index_ > 0) pos_ = pos_ + engine::Vec2Int{0, def.halfSize.y};
    pos_ = pos_ + engine::Vec2Int{0, prevOffset_};
}

void RoomSpawner::SpawnNext() {
    if (!grid_) throw engine::InvalidOperationError("the room spawner's world grid is gone");
    const RoomDefinition& def = GetNextRoom();
    AdvancePosition(def);
    Room* room = roomBuilder_->BuildRoomOnGrid(*grid_, def, pos_, roomsParent_.Get(), index_ == 0,
                                               "Room" + std::to_string(index_));
    rooms_.emplace_back(room);

    // Rooms 0 and 1 are in place from the start; later ones rise. From(true) makes the offset the
    // starting point, so the tween ends at the built position.
    if (index_ >= 2) {
        engine::Tweens::Move(room->sceneObject(), {0, -kRiseDistance, 0}, kRiseDuration).From(true);
    }
    // Set only after AdvancePosition, which still needed the half height of the room before.
    prevOffset_ = def.halfSize.y;

    // The new room is already counted, so the sixth entry removes the first and five stay. The
    // current and next rooms are the last two and are never removed here. An entry whose object is
    // already gone is just dropped.
    while (static_cast<int32_t>(rooms_.size()) >= DeleteSize) {
        if (Room* oldest = rooms_.front().Get()) engine::Destroy(&oldest->sceneObject());
        rooms_.erase(rooms_.begin());
    }
    // Raised last, because the position, name, first-room flag and rise above all use the number
    // of the room being built.
    ++index_;
}

}  // namespace corvant::tessel::ingame_scene::rooms
