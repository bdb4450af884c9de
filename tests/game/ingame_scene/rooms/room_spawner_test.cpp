// The chain of rooms: where each room goes, which rooms are current and next, which live, which
// rise into place, and which door watches the character.
#include "game/ingame_scene/rooms/room_spawner.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/errors.h"
#include "game/ingame_scene/doors/door.h"
#include "game/ingame_scene/rooms/room_chain_fixture.h"

using namespace roomtest;
using engine::Vec2Int;
using engine::Vec3;
using rooms::RoomSpawner;

namespace {

// The three half heights differ, so a wrong stacking step shows up in the positions. Tests may
// change the configs before they build a spawner, and the spawner is declared after the chain so
// that it goes first, while the grid and the rooms parent still exist.
struct Chain : RoomChainFixture {
    // A queue of two rooms, half heights 4 and 5, then a pool of one, half height 3.
    Chain() {
        configs.roomQueue = {RoomAsset({4, 4}), RoomAsset({4, 5}, 2)};
        configs.roomPool = {RoomAsset({3, 3}, 4)};
    }
    // A missing room reads as "none", so a failed comparison prints a name instead of following a
    // null pointer.
    std::string Name(rooms::Room* r) const { return r ? r->sceneObject().name() : "none"; }
    RoomSpawner::Configs configs;
};

}  // namespace

// Init builds two rooms and each Advance enters the next one and builds one more beyond it, so
// three advances make five rooms.
TEST(RoomSpawnerTest, RoomsStackUpwardsAndTheOldestObjectGoesAfterTheFifth) {
    Chain f;
    RoomSpawner spawner(f.configs, *f.grid, f.roomsParent);
    spawner.Init();
    EXPECT_EQ(f.Name(spawner.CurrentRoom()), "Room0");
    EXPECT_EQ(f.Name(spawner.NextRoom()), "Room1");

    std::vector<rooms::Room*> built = {spawner.CurrentRoom(), spawner.NextRoom()};
    for (int i = 0; i < 3; ++i) {
        rooms::Room* entered = spawner.Advance();
        EXPECT_EQ(entered, spawner.CurrentRoom());
        built.push_back(spawner.NextRoom());
    }
    EXPECT_EQ(f.Name(spawner.CurrentRoom()), "Room3");
    EXPECT_EQ(f.Name(spawner.NextRoom()), "Room4");
    // Each origin is the last one plus both half heights: 0 + 4 + 5 = 9, 9 + 5 + 3 = 17, then 3 +
    // 3 = 6 more each time. Room 0 thus ends at y = 4 and room 1 begins at 9 - 5 + 1 = 5, with no
    // gap or overlap.
    const std::vector<Vec2Int> expected = {{0, 0}, {0, 9}, {0, 17}, {0, 23}, {0, 29}};
    f.Frames(70);  // every room has risen into place
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i]->Position(), expected[i]) << "room " << i;
        EXPECT_EQ(f.grid->WorldToGridSnapped(built[i]->sceneObject().position()), expected[i]);
    }
    EXPECT_EQ(spawner.rooms().size(), 5u);

    // The fourth advance builds a sixth room: room 0's object goes, and its items with it.
    engine::Ref<engine::SceneObject> room0 = &built[0]->sceneObject();
    // A Ref gives null once its object is gone, so these can be asked after the advance, when the
    // raw pointer in built[0] must no longer be used. Items are sorted by cell: room 0 reaches up
    // to y = 4.
    std::vector<engine::Ref<engine::SceneObject>> room0Items, laterItems;
    for (std::size_t i = 0; i < f.roomsParent->ChildCount(); ++i) {
        engine::SceneObject* item = f.roomsParent->GetChild(i);
        const Vec2Int cell = f.grid->WorldToGridSnapped(item->position());
        (cell.y <= 4 ? room0Items : laterItems).emplace_back(item);
    }
    spawner.Advance();
    f.Frames(1);
    EXPECT_EQ(room0.Get(), nullptr);
    ASSERT_EQ(spawner.rooms().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(f.Name(spawner.rooms()[i].Get()), "Room" + std::to_string(i + 1));
    EXPECT_EQ(f.Name(spawner.CurrentRoom()), "Room4");
    for (auto& item : room0Items) EXPECT_EQ(item.Get(), nullptr);
    for (auto& item : laterItems) EXPECT_NE(item.Get(), nullptr);
    // Four doors stay from rooms 1 to 4 and room 5 brings its own.
    EXPECT_EQ(f.CellsOf("Door").size(), 5u);
}

TEST(RoomSpawnerTest, OnlyTheFirstRoomIsWalledBelow) {
    Chain f;
    RoomSpawner spawner(f.configs, *f.grid, f.roomsParent);
    spawner.Init();
    int first = 0, second = 0;
    for (Vec2Int c : f.CellsOf("Wall")) {
        if (c.y == -3) ++first;      // room 0's lowest row
        if (c.y == 9 - 4) ++second;  // room 1's lowest row
    }
    // The row spans x = -3 to 4, eight cells, with no gap left open.
    EXPECT_EQ(first, 8);
    EXPECT_EQ(second, 2);  // only its side walls
}

// The first two rooms stand in place from the start, as the character begins there; a room built
// by Advance starts low and climbs.
TEST(RoomSpawnerTest, FromTheThirdRoomOnRoomsRiseFromTwentyUnitsBelow) {
    Chain f;
    RoomSpawner spawner(f.configs, *f.grid, f.roomsParent);
    spawner.Init();
    f.Frames(1);
    for (rooms::Room* r : {spawner.CurrentRoom(), spawner.NextRoom()})
        EXPECT_EQ(r->sceneObject().position(), f.grid->GridToWorld(r->Position()));

    spawner.Advance();
    rooms::Room* third = spawner.NextRoom();
    const Vec3 place = f.grid->GridToWorld(third->Position());
    EXPECT_NEAR(third->sceneObject().position().y, place.y - 20, 1e-4);  // at once
    f.Frames(30);
    const float mid = third->sceneObject().position().y;
    EXPECT_GT(mid, place.y - 20);
    EXPECT_LT(mid, place.y);
    // With the 30 frames before, this makes 61 at 1/60 s, just over one second.
    f.Frames(31);
    EXPECT_NEAR(third->sceneObject().position().y, place.y, 1e-4);
    EXPECT_EQ(third->sceneObject().position().x, place.x);
}

TEST(RoomSpawnerTest, OnlyTheCurrentRoomsDoorWatchesTheCharacter) {
    Chain f;  // requirements: room 0 needs 3, room 1 needs 2
    RoomSpawner spawner(f.configs, *f.grid, f.roomsParent);
    spawner.Init();
    auto* door0 = spawner.CurrentRoom()->Door();
    auto* door1 = spawner.NextRoom()->Door();
    // Two pieces would satisfy door 1 but not door 0, so the first check fails on the count and
    // the second on not watching.
    f.player.SetPieceCount(2);
    EXPECT_FALSE(door0->collectedEnough());
    EXPECT_FALSE(door1->collectedEnough());  // not watching yet

    spawner.Advance();
    // The piece count has not changed since, so the door must look at it when it starts watching,
    // not just on the next change.
    EXPECT_TRUE(door1->collectedEnough());  // entered carrying enough
    f.player.SetPieceCount(5);
    EXPECT_FALSE(door0->collectedEnough());  // left: no longer watching
}

TEST(RoomSpawnerTest, LaterRoomsAreDrawnFromThePool) {
    Chain f;
    f.configs.roomPool = {f.RoomAsset({3, 3}, 7), f.RoomAsset({3, 3}, 8), f.RoomAsset({3, 3}, 9)};
    RoomSpawner spawner(f.configs, *f.grid, f.roomsParent);
    spawner.Init();
    std::set<int> drawn;
    // Advance returns the room entered, so room 0 and its requirement of 3 never appear. The first
    // call gives the queue's second room and the other 29 give pool rooms; with even, independent
    // draws, one of the three would be missed about once in 40,000 runs.
    for (int i = 0; i < 30; ++i) drawn.insert(spawner.Advance()->def().doorRequirement);
    EXPECT_EQ(drawn, (std::set<int>{2, 7, 8, 9}));  // the queue's second room, then the pool
}

TEST(RoomSpawnerTest, AnEmptyPoolFailsOnceTheQueueIsUsedUp) {
    Chain f;
    f.configs.roomPool.clear();
    RoomSpawner spawner(f.configs, *f.grid, f.roomsParent);
    // Init needs two rooms and the queue has exactly two, so the empty pool is first asked by the
    // Advance below.
    spawner.Init();
    EXPECT_THROW(spawner.Advance(), engine::OutOfRangeError);
}

TEST(RoomSpawnerTest, TellsWhetherACellIsNearTheLiveRooms) {
    Chain f;  // rooms 0 (cells y -3..4) and 1 (cells y 5..14), both x -3..4
    RoomSpawner spawner(f.configs, *f.grid, f.roomsParent);
    spawner.Init();
    struct Case {
        Vec2Int cell;
        int margin;
        bool near;
    };
    // Together the rooms cover x -3 to 4 and y -3 to 14. A margin of 2 widens that to x -5 to 6
    // and y -5 to 16, limits included, so the cases come in pairs on either side of an edge.
    const Case cases[] = {
        {{0, 0}, 0, true},  {{-3, -3}, 0, true}, {{4, 14}, 0, true},  {{5, 0}, 0, false},
        {{6, 0}, 2, true},  {{7, 0}, 2, false},  {{0, -5}, 2, true},  {{0, -6}, 2, false},
        {{0, 16}, 2, true}, {{0, 17}, 2, false}, {{-5, 14}, 2, true}, {{-6, 14}, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spawner.IsNearLiveRooms(c.cell, c.margin), c.near)
            << engine::ToString(c.cell) << " margin " << c.margin;
}
