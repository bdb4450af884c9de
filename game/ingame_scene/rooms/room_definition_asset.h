// RoomDefinitionAsset: a room picture, the colour table that reads it and the definition stored
// from it. The running game reads only `data`; Load() is the import step that refills it.
#pragma once

#include <string>

#include "engine/assets/asset_database.h"
#include "game/ingame_scene/rooms/room_definition.h"
#include "game/ingame_scene/rooms/room_image_preset.h"

namespace corvant::tessel::ingame_scene::rooms {

class RoomDefinitionAsset : public engine::DataAsset {
  public:
    RoomDefinition data;
    std::string texture;  // the room picture, relative to the assets folder
    engine::AssetRef<RoomImagePreset> preset;

    void Describe(engine::Fields& f) override {
        f.Required("data", data);
        f("texture", texture);
        f("preset", preset);
    }
    // A stored definition that the room builder could not use (no room, a gap outside the top
    // row, an item outside the room) is rejected when the asset loads.
    void Validate() override;

    // Converts `texture` (read from `assets`' folder) with `preset` into `data`. Failures are
    // AssetErrors naming the picture; `data` is left as it was.
    void Load(const engine::AssetDatabase& assets);
};

}  // namespace corvant::tessel::ingame_scene::rooms
