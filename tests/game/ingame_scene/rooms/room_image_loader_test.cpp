/*
 * Checks how a picture becomes a room definition: a pixel's colour picks the item, its position is
 * shifted to a cell around the room's origin, and the door requirement is read from between two #
 * signs in the name. The first tests paint single pixels on a picture in memory and hand it to
 * Load, while the rules for names are tried on ParseDoorRequirement alone. The last test goes
 * through LoadFile, which also reads the PNG and reports a bad picture or name as an AssetError
 * carrying the path.
 */
#include "game/ingame_scene/rooms/room_image_loader.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "room_test_pictures.h"
#include "support/temp_dir.h"

using namespace corvant::tessel::ingame_scene::rooms;
using namespace room_tests;
using engine::Vec2Int;

// The half size is half the picture plus one for the wall ring: 4 / 2 + 1 = 3 and 6 / 2 + 1 = 4. A
// room of half size 3 by 4 has its inner cells start at (-1, -2), so pixel (x, y) lands on (x - 1,
// y - 2) and pixel (3, 5) on (2, 3).
TEST(RoomImageLoaderTest, FourBySixPictureMapsCornersToRoomCells) {
    const RoomImagePreset preset = Preset();
    RoomImageLoader loader(preset);
    engine::Image img = Picture(4, 6, kPieceColor);
    img.SetPixel(0, 0, kWallColor);   // lower-left
    img.SetPixel(3, 5, kSuperColor);  // upper-right

    RoomDefinition d = loader.Load(img, "room #7#");
    EXPECT_EQ(d.doorRequirement, 7);
    EXPECT_EQ(d.halfSize, (Vec2Int{3, 4}));
    EXPECT_EQ(d.frontHoleStart, -1);
    EXPECT_EQ(d.frontHoleEnd, 2);
    ASSERT_EQ(d.entries.size(), 24u);
    // Column-major: by x, then by y from the bottom row up.
    EXPECT_EQ(d.entries.front(), (RoomDefinition::Entry{{-1, -2}, RoomItem::Wall}));
    EXPECT_EQ(d.entries[1].pos, (Vec2Int{-1, -1}));
    // A column holds six rows, so index 6 is the lowest pixel of the second column.
    EXPECT_EQ(d.entries[6].pos, (Vec2Int{0, -2}));
    EXPECT_EQ(d.entries.back(), (RoomDefinition::Entry{{2, 3}, RoomItem::SuperPiece}));
}

// The halving rounds down, so 5 / 2 + 1 = 3 gives the same room as four pixels would. The fifth
// pixel then lands on 4 - 1 = 3, which is the ring itself, and its item is kept.
TEST(RoomImageLoaderTest, OddSizesPutTheLastColumnAndRowOnTheWallRing) {
    const RoomImagePreset preset = Preset();
    engine::Image img = Picture(5, 5);
    img.SetPixel(4, 0, kPieceColor);
    img.SetPixel(0, 4, kWallColor);
    RoomDefinition d = RoomImageLoader(preset).Load(img, "#1#");
    EXPECT_EQ(d.halfSize, (Vec2Int{3, 3}));
    ASSERT_EQ(d.entries.size(), 2u);
    // The wall was painted second but comes first, since column 0 is walked before column 4.
    EXPECT_EQ(d.entries[0], (RoomDefinition::Entry{{-1, 3}, RoomItem::Wall}));  // top wall row
    EXPECT_EQ(d.entries[1],
              (RoomDefinition::Entry{{3, -1}, RoomItem::Piece}));  // right wall column
}

TEST(RoomImageLoaderTest, UnknownColoursAreWarnedInColumnMajorOrderAndSkipped) {
    const RoomImagePreset preset = Preset();
    engine::Image img = Picture(2, 2);
    img.SetPixel(0, 0, {1, 2, 3, 255});
    img.SetPixel(0, 1, {4, 5, 6, 128});
    img.SetPixel(1, 0, {7, 8, 9, 255});
    img.SetPixel(1, 1, {10, 11, 12, 0});  // fully transparent: warned all the same
    engine::CapturingSink log;
    RoomDefinition d = RoomImageLoader(preset).Load(img, "#2#");
    EXPECT_TRUE(d.entries.empty());
    std::vector<std::string> warnings;
    for (const auto& l : log.lines())
        if (l.level == engine::LogLevel::Warning) warnings.push_back(l.text);
    EXPECT_EQ(warnings, (std::vector<std::string>{"No entry found for RGBA(1, 2, 3, 255)",
                                                  "No entry found for RGBA(4, 5, 6, 128)",
                                                  "No entry found for RGBA(7, 8, 9, 255)",
                                                  "No entry found for RGBA(10, 11, 12, 0)"}));
}

TEST(RoomImageLoaderTest, DoorRequirementComesFromTheFirstGroupOfTheName) {
    struct Case {
        const char* name;
        int32_t requirement;
    };
    // An empty pair gives no group, so "a##8#" reads 8; spaces around the number and a plus sign
    // are accepted, and INT32_MAX still fits.
    for (const Case& c :
         {Case{"room #5#", 5}, Case{"#3#x#9#", 3}, Case{"a##8#", 8}, Case{"# 4 #", 4},
          Case{"#+6#", 6}, Case{"#0#", 0}, Case{"#2147483647#", INT32_MAX}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoomImageLoader::ParseDoorRequirement(c.name), c.requirement);
    }
    // The sink starts after the loop, so just the one call below is counted.
    engine::CapturingSink log;
    RoomImageLoader::ParseDoorRequirement("pool #12#");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "12");
}

TEST(RoomImageLoaderTest, NamesWithoutAWholeNumberAreRefused) {
    // No closed, non-empty group exists in these names, which is a different error from a group
    // that is not a number.
    for (const char* name : {"room", "room #", "room ##", "room #5"})
        EXPECT_THROW(RoomImageLoader::ParseDoorRequirement(name), engine::OutOfRangeError) << name;
    // Here a group is found but refused; 2147483648 is one more than an int32_t holds.
    for (const char* name :
         {"#abc#", "#1 2#", "#2147483648#", "#0x10#", "#+#", "#3.5#", "#-2#", "# -4 #"})
        EXPECT_THROW(RoomImageLoader::ParseDoorRequirement(name), engine::FormatError) << name;
}

TEST(RoomImageLoaderTest, FilesAreReadBottomUpAndFailuresNameTheFile) {
    test_support::TempDir dir;
    const RoomImagePreset preset = Preset();
    RoomImageLoader loader(preset);
    engine::Image img = Picture(4, 6);
    img.SetPixel(0, 0, kWallColor);
    ASSERT_TRUE(engine::WritePng((dir.path() / "room #7#.png").string(), img));
    Vec2Int size;
    RoomDefinition d = loader.LoadFile(dir.path() / "room #7#.png", &size);
    EXPECT_EQ(size, (Vec2Int{4, 6}));
    ASSERT_EQ(d.entries.size(), 1u);
    EXPECT_EQ(d.entries[0], (RoomDefinition::Entry{{-1, -2}, RoomItem::Wall}));

    // Each file below has one fault: the pictures with bad names are readable, and the bad
    // pictures have good names.
    ASSERT_TRUE(engine::WritePng((dir.path() / "huge #1#.png").string(), Picture(300, 2)));
    ASSERT_TRUE(engine::WritePng((dir.path() / "no number.png").string(), img));
    ASSERT_TRUE(engine::WritePng((dir.path() / "room #-2#.png").string(), img));
    dir.Write("broken #1#.png", "\x89PNG not really");
    struct Case {
        const char* file;
        const char* why;
    };
    for (const Case& c :
         {Case{"huge #1#.png", "too large"}, Case{"no number.png", "no door requirement"},
          Case{"broken #1#.png", "not a readable picture"}, Case{"room #-2#.png", "is negative"},
          Case{"missing #1#.png", "cannot open"}}) {
        SCOPED_TRACE(c.file);
        try {
            loader.LoadFile(dir.path() / c.file);
            ADD_FAILURE() << "no error";
        } catch (const engine::AssetError& e) {
            // The path has its own field, so the detail needs to give just the reason.
            EXPECT_EQ(e.file(), (dir.path() / c.file).string());
            EXPECT_NE(e.detail().find(c.why), std::string::npos) << e.detail();
        }
    }
}
