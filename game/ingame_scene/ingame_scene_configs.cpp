#include "game/ingame_scene/ingame_scene_configs.h"

#include "engine/core/errors.h"

namespace corvant::tessel::ingame_scene {

void IngameSceneConfigs::Validate() {
    // Once the queue is used up every room is drawn from the pool, so it cannot be empty.
    if (roomConfigs.roomPool.empty()) throw engine::Error("roomConfigs.roomPool holds no room");
    for (const auto& r : roomConfigs.roomQueue)
        if (!r) throw engine::Error("roomConfigs.roomQueue holds an empty entry");
    for (const auto& r : roomConfigs.roomPool)
        if (!r) throw engine::Error("roomConfigs.roomPool holds an empty entry");
}

}  // namespace corvant::tessel::ingame_scene
