/*
 * Gives the data-file name of an item for use in messages.
 */
#include "game/ingame_scene/rooms/room_item.h"

namespace corvant::tessel::ingame_scene::rooms {

std::string_view RoomItemName(RoomItem item) {
    // Indexed by the enum's value, so the order must follow RoomItem.
    static constexpr std::string_view kNames[kRoomItemCount] = {
        "GroundTile", "Piece", "Wall", "Door", "SuperPiece", "VertSpitter", "HorSpitter"};
    const int i = static_cast<int>(item);
    return i >= 0 && i < kRoomItemCount ? kNames[i] : "unknown item";
}

}  // namespace corvant::tessel::ingame_scene::rooms
