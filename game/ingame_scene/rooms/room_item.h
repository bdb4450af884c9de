// RoomItem: what one pixel of a room picture stands for, and its names in data files.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/assets/fields.h"

namespace corvant::tessel::ingame_scene::rooms {

enum class RoomItem : int32_t {
    GroundTile = 0,
    Piece = 1,
    Wall = 2,
    Door = 3,
    SuperPiece = 4,
    VertSpitter = 5,
    HorSpitter = 6,
};

inline constexpr int kRoomItemCount = 7;

// A designer field holding an item, written by its name ("Piece", "HorSpitter" ...).
inline void DescribeRoomItem(engine::Fields& f, const char* name, RoomItem& item) {
    f.Enum(name, item,
           {{"GroundTile", 0},
            {"Piece", 1},
            {"Wall", 2},
            {"Door", 3},
            {"SuperPiece", 4},
            {"VertSpitter", 5},
            {"HorSpitter", 6}});
}

std::string_view RoomItemName(RoomItem item);

}  // namespace corvant::tessel::ingame_scene::rooms
