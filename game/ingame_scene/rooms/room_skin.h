// RoomSkin: the designer's table of which template the room builder copies for each room item.
#pragma once

#include <map>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/template.h"
#include "game/ingame_scene/rooms/room_item.h"

namespace corvant::tessel::ingame_scene::rooms {

class RoomSkin : public engine::DataAsset {
  public:
    struct Entry {
        engine::TemplateRef prototype;
        RoomItem item = RoomItem::GroundTile;
        void Describe(engine::Fields& f) {
            f.Required("prototype", prototype);
            DescribeRoomItem(f, "item", item);
        }
    };

    std::vector<Entry> entries;

    void Describe(engine::Fields& f) override { f.Required("entries", entries); }
    void Validate() override { Load(); }

    // One pair per entry; two entries for the same item are a DuplicateKeyError, an entry
    // without a template an InvalidOperationError.
    std::map<RoomItem, engine::Template*> Load() const;
};

}  // namespace corvant::tessel::ingame_scene::rooms
