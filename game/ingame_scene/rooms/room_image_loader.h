// RoomImageLoader: turns a room picture into a RoomDefinition through a colour table.
//
// Picture format: pixel (0, 0) is the lower-left pixel and rows count upwards; pixel (x, y)
// becomes the room-local cell (x - W div 2 + 1, y - H div 2 + 1), so the top edge is the door's
// side. The door requirement is the first "#...#" group of the picture's name ("room #5#").
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/assets/image.h"
#include "game/ingame_scene/rooms/room_definition.h"
#include "game/ingame_scene/rooms/room_image_preset.h"

namespace corvant::tessel::ingame_scene::rooms {

// Room pictures larger than this on either side are refused before they are decoded.
inline constexpr int kMaxRoomPictureSide = 256;
// The largest half size a room may have on either side: that of the largest picture.
inline constexpr int kMaxRoomHalfSize = kMaxRoomPictureSide / 2 + 1;

class RoomImageLoader {
  public:
    explicit RoomImageLoader(const RoomImagePreset& preset);

    // The definition of `picture` named `name` (the picture's file name without its folder and
    // extension). Colours missing from the table are warned about and skipped, except fully
    // transparent ones, which mean "nothing here". A name without a door requirement is an
    // OutOfRangeError, a requirement that is not a 32-bit whole number a FormatError, a picture
    // larger than kMaxRoomPictureSide or one whose room the game would refuse (narrower than the
    // door gap) an OutOfRangeError.
    RoomDefinition Load(const engine::Image& picture, std::string_view name) const;
    // Reads a PNG file and loads it; every failure is an AssetError naming the file.
    // `pictureSize`, when given, receives the picture's size in pixels once it is known.
    RoomDefinition LoadFile(const std::filesystem::path& file,
                            engine::Vec2Int* pictureSize = nullptr) const;

    // The door requirement written in a picture name (the first group "#text#").
    static int32_t ParseDoorRequirement(std::string_view name);

    const RoomImagePreset& preset() const { return *preset_; }
    const RoomColorTable& dict() const { return dict_; }

  private:
    const RoomImagePreset* preset_;
    RoomColorTable dict_;
};

}  // namespace corvant::tessel::ingame_scene::rooms
