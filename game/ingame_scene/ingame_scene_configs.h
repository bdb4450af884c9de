// IngameSceneConfigs: the designer's settings of the in-game scene: the room chain's lists.
#pragma once

#include "engine/assets/fields.h"
#include "game/ingame_scene/rooms/room_spawner_configs.h"

namespace corvant::tessel::ingame_scene {

class IngameSceneConfigs : public engine::DataAsset {
  public:
    rooms::RoomSpawnerConfigs roomConfigs;

    void Describe(engine::Fields& f) override { f.Required("roomConfigs", roomConfigs); }
    void Validate() override;
};

}  // namespace corvant::tessel::ingame_scene
