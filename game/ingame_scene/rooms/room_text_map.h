// RoomTextMap: a room picture written as text so that designers can read and change it, one
// character per pixel, the first line being the picture's top row (the door's side):
//
//   .  nothing but floor (a transparent pixel)     o  piece          *  super piece
//   #  wall        D  door        V  spitter along a column        H  spitter along a row
//   g  an extra floor tile
//
// Lines that begin with ';' are notes and empty lines are skipped. Drawing writes each item in
// the first colour the colour table gives it, so the picture reads back as the same room.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/image.h"
#include "game/ingame_scene/rooms/room_image_preset.h"

namespace corvant::tessel::ingame_scene::rooms {

class RoomTextMap {
  public:
    // The picture of a text map (rows stored bottom-up). A malformed map, or an item the colour
    // table has no colour for, is an AssetError naming `source` and the line.
    static engine::Image Draw(std::string_view text, const RoomImagePreset& preset,
                              const std::string& source);
};

}  // namespace corvant::tessel::ingame_scene::rooms
