// RoomBuilderService: one room definition into scene objects, in a fixed order of steps.
#include "game/ingame_scene/rooms/room_builder_service.h"

#include <algorithm>

#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"

namespace corvant::tessel::ingame_scene::rooms {

namespace {

// Rooms come and go all match long: the engine builds each new room and its items in the
// objects of those that went.
constexpr engine::InstantiateOptions kRecycled{.recycle = true};

// Reads the component types recorded for the template's root, so a template can be checked without
// creating an object from it. Components on child objects do not count.
bool RootCarries(const engine::Template& t, const char* type) {
    const auto types = engine::RootComponentTypes(t, engine::Engine::Current().assets());
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// Fills the map that both Verify and SpawnAt look templates up in. Verify run before this would
// find it empty and report the Door template as missing.
void RoomBuilderService::OnSpawned() {
    loadedSkin_ = skin->Load();
}

// Of the skin's templates only Door is demanded here. Any other item without one shows up when
// SpawnAt is first asked for it, as a KeyNotFoundError.
void RoomBuilderService::Verify() {
    if (!RootCarries(*roomPrototype, "Room"))
        throw engine::InvalidOperationError("room prototype " + roomPrototype.path() +
                                            " has no Room on its root object");
    auto door = loadedSkin_.find(RoomItem::Door);
    if (door == loadedSkin_.end())
        throw engine::KeyNotFoundError("room skin " + skin.path() + " has no template for Door");
    if (!RootCarries(*door->second, "Door"))
        throw engine::InvalidOperationError("door template " + door->second->path() +
                                            " has no Door on its root object");
}

Room* RoomBuilderService::BuildRoomOnGrid(const grids::WorldGrid& grid, const RoomDefinition& def,
                                          engine::Vec2Int origin, engine::SceneObject* parent,
                                          bool hasFrontWall, const std::string& name) {
    // The arguments are kept in members because the steps below take none; each call overwrites
    // what the previous room left there.
    grid_ = &grid;
    def_ = def;
    origin_ = origin;
    parent_ = parent;
    hasFrontWall_ = hasFrontWall;
    roomName_ = name;
    // Cleared first, so that a throw in BuildEmptyRoom does not leave the previous room looking
    // like the current one.
    room_ = nullptr;

    // The order matters: SpawnAt hands each object to room_, so the room must exist before
    // anything else is spawned, and the ground and wall loops and the door read the corners that
    // SetupHelperVecs computes.
    BuildEmptyRoom();
    SetupHelperVecs();
    BuildGround();
    BuildWalls();
    BuildDoor();
    SpawnItems();
    return room_.Get();
}

void RoomBuilderService::BuildEmptyRoom() {
    engine::SceneObject* obj = engine::Instantiate(*roomPrototype, nullptr, kRecycled);
    Room* room = obj->GetComponent<Room>();
    if (!room) {
        // The instance already stands in the scene at this point, so it is removed before the
        // throw.
        engine::Engine::Current().DestroyImmediate(obj);
        throw engine::InvalidOperationError("room prototype " + roomPrototype.path() +
                                            " has no Room on its root object");
    }
    // capacity_ holds what the PlanFor calls have gathered so far, so the planning belongs before
    // the first build.
    room->Init(def_, origin_, capacity_);
    if (!roomName_.empty()) obj->SetName(roomName_);
    obj->SetPosition(grid_->GridToWorld(origin_));
    room_ = room;
}

void RoomBuilderService::SetupHelperVecs() {
    // The cells run from 1 - halfSize to halfSize, both included, which makes exactly twice
    // halfSize per axis. A halfSize of (3, 4) gives (-2, -3)..(3, 4), that is 6 x 8 cells.
    minPoint_ = engine::Vec2Int{1, 1} - def_.halfSize;
    maxPoint_ = def_.halfSize;
}

void RoomBuilderService::BuildGround() {
    for (int32_t x = minPoint_.x; x <= maxPoint_.x; ++x)
        for (int32_t y = minPoint_.y; y <= maxPoint_.y; ++y) SpawnAt(x, y, RoomItem::GroundTile);
}

void RoomBuilderService::BuildWalls() {
    for (int32_t x = minPoint_.x; x <= maxPoint_.x; ++x) {
        for (int32_t y = minPoint_.y; y <= maxPoint_.y; ++y) {
            // Without the front wall the lowest row stays open except for its two corners, which
            // still belong to the side columns.
            const bool ring = x == minPoint_.x || x == maxPoint_.x || y == maxPoint_.y ||
                              (hasFrontWall_ && y == minPoint_.y);
            // Both ends of the gap are included. With a gap of -1..2 and a half width of 3, the
            // top row keeps walls only at columns -2 and 3.
            const bool gap = y == maxPoint_.y && def_.frontHoleStart <= x && x <= def_.frontHoleEnd;
            if (ring && !gap) SpawnAt(x, y, RoomItem::Wall);
        }
    }
}

void RoomBuilderService::BuildDoor() {
    // The door object stands at the last column of the gap, not at its middle; the other gap
    // columns get only their floor tile.
    engine::SceneObject* obj = SpawnAt(def_.frontHoleEnd, maxPoint_.y, RoomItem::Door);
    auto* door = obj->GetComponent<doors::Door>();
    if (!door)
        throw engine::InvalidOperationError("door template " +
                                            loadedSkin_.at(RoomItem::Door)->path() +
                                            " has no Door on its root object");
    door->Init(def_.doorRequirement);
    room_->SetDoor(door);
}

// Runs last and in the stored order. An entry adds an object to its cell and replaces nothing that
// the earlier steps put there.
void RoomBuilderService::SpawnItems() {
    for (const RoomDefinition::Entry& entry : def_.entries)
        SpawnAt(entry.pos.x, entry.pos.y, entry.item);
}

// i and j are room-local. With the origin at (10, 20), local cell (2, 4) becomes grid cell (12,
// 24), and the grid then turns that into a scene position. The template is looked up before
// anything is created, so an unknown item leaves no object behind.
engine::SceneObject* RoomBuilderService::SpawnAt(int32_t i, int32_t j, RoomItem item) {
    auto it = loadedSkin_.find(item);
    if (it == loadedSkin_.end())
        throw engine::KeyNotFoundError("room skin " + skin.path() + " has no template for " +
                                       std::string(RoomItemName(item)));
    engine::SceneObject* obj = engine::Instantiate(*it->second, parent_.Get(), kRecycled);
    obj->SetPosition(grid_->GridToWorld(ToWorldGrid({i, j})));
    room_->Own(*obj);
    return obj;
}

}  // namespace corvant::tessel::ingame_scene::rooms
