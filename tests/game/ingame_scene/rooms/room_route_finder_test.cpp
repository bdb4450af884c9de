#include "game/ingame_scene/rooms/room_route_finder.h"

#include <gtest/gtest.h>

#include "game/ingame_scene/rooms/room_image_loader.h"
#include "game/ingame_scene/rooms/room_text_map.h"

using namespace corvant::tessel::ingame_scene::rooms;
using engine::Vec2Int;
using Outcome = RoomRouteFinder::Outcome;

namespace {

RoomImagePreset MapPreset() {
    RoomImagePreset p;
    p.entries = {{{1, 1, 0, 1}, RoomItem::Piece},
                 {{0.2f, 0.2f, 0.2f, 1}, RoomItem::Wall},
                 {{1, 0, 1, 1}, RoomItem::SuperPiece},
                 {{1, 0, 0, 1}, RoomItem::VertSpitter},
                 {{0, 0, 1, 1}, RoomItem::HorSpitter}};
    return p;
}

RoomDefinition FromMap(const char* map, int requirement) {
    const RoomImagePreset preset = MapPreset();
    return RoomImageLoader(preset).Load(RoomTextMap::Draw(map, preset, "map"),
                                        "#" + std::to_string(requirement) + "#");
}

}  // namespace

// Maps six columns wide and of even height: the cells inside the walls run from x = -2 to 3,
// the door gap is x = -1 to 2, and the first line lies just below the top wall.
TEST(RoomRouteFinderTest, FindsAWayOnlyWhereTheRulesOfPlayAllowOne) {
    struct Case {
        const char* what;
        const char* map;
        int requirement;
        int entryX;
        Outcome expected;
    };
    const Case cases[] = {
        {"straight up", "......\n......\n", 0, 0, Outcome::Found},
        {"too few pieces", "......\n..*...\n", 1, 0, Outcome::NoRoute},
        {"around a wall", "......\n......\n.####.\n......\n", 0, 0, Outcome::Found},
        {"pieces on the way", "..o...\n..o...\n", 2, 0, Outcome::Found},
        // The pocket at x = -2 can be entered but not left: no turning back.
        {"no way back from a dead end", ".#....\no#....\n.#....\n.#....\n", 1, 0, Outcome::NoRoute},
        {"the dead end is not needed", ".#....\no#....\n.#....\n.#....\n", 0, 0, Outcome::Found},
        // The piece lies on the line of fire and can only be reached along it.
        {"never along a line of fire", "......\n####.#\nH..o.#\n####.#\n", 1, 2, Outcome::NoRoute},
        {"crossing a line of fire", "......\n####.#\nH..o.#\n####.#\n", 0, 2, Outcome::Found},
        {"coming in under a column spitter", "..V...\n......\n......\n......\n", 0, 0,
         Outcome::NoRoute},
        {"coming in beside it", "..V...\n......\n......\n......\n", 0, 1, Outcome::Found},
        {"walled off", "######\n......\n", 0, 0, Outcome::NoRoute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RoomDefinition def = FromMap(c.map, c.requirement);
        auto r =
            RoomRouteFinder::Find(def, RoomRouteFinder::EntryCell(def, c.entryX), {0, 1}, false);
        EXPECT_EQ(r.outcome, c.expected);
        if (r.outcome == Outcome::Found) {
            EXPECT_GE(r.pieces, c.requirement);
            ASSERT_GE(r.cells.size(), 2u);
            // Neighbouring cells, ending up through the gap of the top row.
            for (std::size_t i = 1; i < r.cells.size(); ++i) {
                Vec2Int d = r.cells[i] - r.cells[i - 1];
                EXPECT_EQ(std::abs(d.x) + std::abs(d.y), 1);
            }
            EXPECT_EQ(r.cells.back().y, def.halfSize.y);
        }
    }
}

TEST(RoomRouteFinderTest, FirstRoomsAreWalledBelowAndSearchesHaveALimit) {
    const RoomDefinition def = FromMap("......\n......\n......\n......\n", 0);
    const Vec2Int bottom = RoomRouteFinder::EntryCell(def, 0);
    EXPECT_EQ(RoomRouteFinder::Find(def, bottom, {0, 1}, true).outcome, Outcome::NoRoute);
    EXPECT_EQ(RoomRouteFinder::Find(def, bottom + Vec2Int{0, 1}, {1, 0}, true).outcome,
              Outcome::Found);
    EXPECT_EQ(RoomRouteFinder::Find(def, bottom, {0, 1}, false, 3).outcome, Outcome::TooLarge);
    EXPECT_EQ(RoomRouteFinder::EntryColumns(def), (std::vector<int>{-1, 0, 1, 2}));
}
