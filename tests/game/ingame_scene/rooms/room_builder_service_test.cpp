// Building one room: floor under every cell, the wall ring with its gap, the door, the items, and
// the room object itself; what a broken skin or prototype does.
#include "game/ingame_scene/rooms/room_builder_service.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text_mesh.h"
#include "game/ingame_scene/doors/door.h"
#include "game/ingame_scene/rooms/room_chain_fixture.h"

using namespace roomtest;
using engine::Vec2Int;
using rooms::RoomDefinition;
using rooms::RoomItem;

namespace {

std::vector<int> XsInRow(const std::vector<Vec2Int>& cells, Vec2Int origin, int row) {
    std::vector<int> xs;
    for (Vec2Int c : cells)
        if (c.y - origin.y == row) xs.push_back(c.x - origin.x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

}  // namespace

TEST(RoomBuilderServiceTest, BuildsFloorWallsDoorAndItemsAroundTheOrigin) {
    for (bool hasFrontWall : {false, true}) {
        SCOPED_TRACE(hasFrontWall ? "with a front wall" : "open below");
        RoomChainFixture f;
        RoomDefinition def;
        def.halfSize = {4, 3};
        def.doorRequirement = 5;
        def.entries = {{{0, 0}, RoomItem::Piece}, {{1, -1}, RoomItem::HorSpitter}};
        const Vec2Int origin{1, 9};
        rooms::Room* room =
            f.builder->BuildRoomOnGrid(*f.grid, def, origin, f.roomsParent, hasFrontWall, "RoomA");
        ASSERT_NE(room, nullptr);

        // The room object is a root of the scene, at its origin's cell.
        engine::SceneObject& obj = room->sceneObject();
        EXPECT_EQ(obj.parent(), nullptr);
        EXPECT_EQ(obj.name(), "RoomA");
        EXPECT_EQ(f.grid->WorldToGridSnapped(obj.position()), origin);
        EXPECT_EQ(room->Position(), origin);
        EXPECT_EQ(room->Size(), (Vec2Int{8, 6}));
        EXPECT_EQ(room->StartPosition(), (Vec2Int{1, 6}));

        // A floor tile under every cell from (-3, -2) to (4, 3), the ring included.
        const auto floor = f.CellsOf("GroundTile");
        EXPECT_EQ(floor.size(), 48u);
        for (int x = -3; x <= 4; ++x)
            for (int y = -2; y <= 3; ++y)
                EXPECT_EQ(std::count(floor.begin(), floor.end(), origin + Vec2Int{x, y}), 1)
                    << x << ", " << y;

        // The top row keeps the gap from -1 to 2; the lowest row is walled only on request.
        const auto walls = f.CellsOf("Wall");
        EXPECT_EQ(XsInRow(walls, origin, 3), (std::vector<int>{-3, -2, 3, 4}));
        EXPECT_EQ(XsInRow(walls, origin, -2), hasFrontWall
                                                  ? (std::vector<int>{-3, -2, -1, 0, 1, 2, 3, 4})
                                                  : (std::vector<int>{-3, 4}));
        for (int row = -1; row <= 2; ++row)
            EXPECT_EQ(XsInRow(walls, origin, row), (std::vector<int>{-3, 4})) << "row " << row;

        // The door stands at the gap's last column and knows its requirement.
        EXPECT_EQ(f.CellsOf("Door"), (std::vector<Vec2Int>{origin + Vec2Int{2, 3}}));
        ASSERT_NE(room->Door(), nullptr);
        EXPECT_EQ(room->Door()->Requirement(), 5);
        EXPECT_EQ(room->Door()->text->text(), "5");
        EXPECT_EQ(f.CellsOf("Piece"), (std::vector<Vec2Int>{origin}));
        EXPECT_EQ(f.CellsOf("HorSpitter"), (std::vector<Vec2Int>{origin + Vec2Int{1, -1}}));
        EXPECT_EQ(f.roomsParent->ChildCount(), 48u + walls.size() + 3u);
    }
}

TEST(RoomBuilderServiceTest, AnEmptyDefinitionStillGetsFloorWallsAndDoor) {
    RoomChainFixture f;
    RoomDefinition def;
    def.halfSize = {3, 2};
    rooms::Room* room = f.builder->BuildRoomOnGrid(*f.grid, def, {0, 0}, f.roomsParent, false);
    EXPECT_EQ(room->sceneObject().name(), "RoomPrototype");  // no name given
    EXPECT_EQ(f.CellsOf("GroundTile").size(), 24u);
    // The sides of four rows; between them the top row is all gap.
    EXPECT_EQ(f.CellsOf("Wall").size(), 8u);
    EXPECT_EQ(f.CellsOf("Door").size(), 1u);
    EXPECT_EQ(room->Door()->text->text(), "3");
}

TEST(RoomBuilderServiceTest, AnItemTheSkinDoesNotMapFailsNamingIt) {
    RoomChainFixture f(kTestDoorTemplate, "Wall");
    RoomDefinition def;
    def.halfSize = {3, 3};
    try {
        f.builder->BuildRoomOnGrid(*f.grid, def, {0, 0}, f.roomsParent, false);
        FAIL() << "expected an error";
    } catch (const engine::KeyNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("Wall"), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.CellsOf("GroundTile").size(), 36u);  // half built: the floor is down
}

TEST(RoomBuilderServiceTest, ADoorTemplateWithoutDoorOrASkinWithoutDoorIsRefusedAtStartUp) {
    struct Case {
        const char* what;
        std::string doorTemplate;
        const char* skip;
        const char* mentions;
    };
    const Case cases[] = {
        {"door template without a Door", R"({ "name": "Door" })", nullptr,
         "templates/Door.template.json"},
        {"skin without a door", kTestDoorTemplate, "Door", "no template for Door"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            RoomChainFixture f(c.doorTemplate, c.skip);
            ADD_FAILURE() << "expected an error";
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}
