// RoomRouteFinder: the designers' check that a room can be crossed. It searches for a way from
// where the character comes in to the door under the rules of play, taken on the safe side:
//
//   - the character never stops; at each cell centre it goes on or turns left or right, never
//     straight back;
//   - walls, spitters and any extra door items kill, and so does leaving the room, except up
//     through the door gap of the top row (the rest of that row is wall);
//   - a cell on a spitter's line of fire (along its row or column, both ways, up to the first
//     wall or spitter) may only be crossed, never walked along, so that waiting for a gap
//     between shots is always enough;
//   - only pieces count towards the door; super pieces need not join the tail;
//   - the character comes in with nothing, and enters the door gap moving up with at least
//     the door requirement.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/vec.h"
#include "game/ingame_scene/rooms/room_definition.h"

namespace corvant::tessel::ingame_scene::rooms {

class RoomRouteFinder {
  public:
    enum class Outcome { Found, NoRoute, TooLarge };
    struct Result {
        Outcome outcome = Outcome::NoRoute;
        std::vector<engine::Vec2Int> cells;  // the route, from the start cell to the door
        int pieces = 0;                      // pieces collected on it
    };

    // A route from `start` (room-local), first moving `startDirection`, to the door. With
    // `hasFrontWall` the lowest row is wall too, as in the first room of a match.
    // The search gives up (TooLarge) after `maxStates` states.
    static Result Find(const RoomDefinition& def, engine::Vec2Int start,
                       engine::Vec2Int startDirection, bool hasFrontWall,
                       std::size_t maxStates = 4'000'000);

    // The columns at which the character comes into a room that follows another: the door gap
    // of the room before it, the same columns for every converted room.
    static std::vector<int> EntryColumns(const RoomDefinition& previous);
    // The lowest row's cell of `column`, where the character enters a following room.
    static engine::Vec2Int EntryCell(const RoomDefinition& def, int column) {
        return {column, 1 - def.halfSize.y};
    }
};

}  // namespace corvant::tessel::ingame_scene::rooms
