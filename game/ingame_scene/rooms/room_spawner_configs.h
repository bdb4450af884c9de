// RoomSpawnerConfigs: the designer's two room lists of the in-game configs — the fixed rooms
// every match begins with, then the pool that every later room is drawn from.
#pragma once

#include <vector>

#include "engine/assets/asset_database.h"
#include "game/ingame_scene/rooms/room_definition_asset.h"

namespace corvant::tessel::ingame_scene::rooms {

struct RoomSpawnerConfigs {
    std::vector<engine::AssetRef<RoomDefinitionAsset>> roomQueue;
    std::vector<engine::AssetRef<RoomDefinitionAsset>> roomPool;

    void Describe(engine::Fields& f) {
        f("roomQueue", roomQueue);
        f("roomPool", roomPool);
    }
};

}  // namespace corvant::tessel::ingame_scene::rooms
