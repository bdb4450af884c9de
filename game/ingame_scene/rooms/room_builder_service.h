// RoomBuilderService: turns one RoomDefinition into scene objects on the world grid — a room
// object (a root of the scene), a floor tile under every cell, walls round the edge with a gap
// in the top row, the door in that gap and the items of the picture. The items are created under
// the given parent, not under the room object, but the room owns them: they go with it. A service
// of the registry: it keeps only the working state of the last room built.
#pragma once

#include <map>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/template.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "framework/services/service.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/rooms/room_definition.h"
#include "game/ingame_scene/rooms/room_skin.h"
#include "grids/world_grid.h"

namespace corvant::tessel::ingame_scene::rooms {

class RoomBuilderService : public plinth::services::Service {
  public:
    engine::AssetRef<RoomSkin> skin;
    engine::TemplateRef roomPrototype;  // the room object; its root carries a Room

    void Describe(engine::Fields& f) override {
        f.Required("skin", skin);
        f.Required("roomPrototype", roomPrototype);
    }
    // A room prototype without a Room, or a skin without a door template, would fail at the first
    // room; they are refused when the service is created instead.
    void Verify() override;

    // A room the match may build: every room is made ready for the largest one planned.
    void PlanFor(const RoomDefinition& def) { capacity_.Fit(def); }
    // Builds the room of `def` with its local cell (0, 0) at the grid cell `origin`. Only with
    // `hasFrontWall` does the lowest row get walls. An empty `name` keeps the prototype's name.
    Room* BuildRoomOnGrid(const grids::WorldGrid& grid, const RoomDefinition& def,
                          engine::Vec2Int origin, engine::SceneObject* parent, bool hasFrontWall,
                          const std::string& name = {});

    // The template of each item, made from `skin` when the service is spawned.
    const std::map<RoomItem, engine::Template*>& loadedSkin() const { return loadedSkin_; }

    // The working state of the room being built (or built last).
    engine::Vec2Int minPoint() const { return minPoint_; }
    engine::Vec2Int maxPoint() const { return maxPoint_; }

  protected:
    void OnSpawned() override;

  private:
    void BuildEmptyRoom();
    void SetupHelperVecs();
    void BuildGround();
    void BuildWalls();
    void BuildDoor();
    void SpawnItems();
    engine::SceneObject* SpawnAt(int32_t i, int32_t j, RoomItem item);
    engine::Vec2Int ToWorldGrid(engine::Vec2Int localPos) const { return localPos + origin_; }

    std::map<RoomItem, engine::Template*> loadedSkin_;

    engine::Ref<engine::SceneObject> parent_;
    std::string roomName_;
    engine::Ref<const grids::WorldGrid> grid_;
    RoomDefinition def_;
    engine::Vec2Int origin_;
    engine::Vec2Int minPoint_;
    engine::Vec2Int maxPoint_;
    bool hasFrontWall_ = false;
    engine::Ref<Room> room_;
    RoomCapacity capacity_;
};

}  // namespace corvant::tessel::ingame_scene::rooms
