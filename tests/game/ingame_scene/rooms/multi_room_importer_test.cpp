/*
 * Runs the room importer on small pictures drawn into a temporary assets folder and checks both
 * its report and the files it leaves behind. A picture's name carries its door requirement between
 * # signs, and a good picture yields a JSON definition with the same stem. When a target is set,
 * the definitions are also listed in the queue or pool of that configs file. Tests draw pictures
 * and write any configs file first, then set the importer's fields and call Import. Folder and
 * importer last for one test, so a second Import there meets the files and settings of the first.
 */
#include "game/ingame_scene/rooms/multi_room_importer.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_io.h"
#include "game/ingame_scene/rooms/room_definition_asset.h"
#include "game/ingame_scene/rooms/room_image_loader.h"
#include "game/ingame_scene/rooms/room_spawner_configs.h"
#include "room_test_pictures.h"
#include "support/temp_dir.h"

using namespace corvant::tessel::ingame_scene::rooms;
using namespace room_tests;
namespace fs = std::filesystem;

namespace {

// An assets folder with a colour table and pictures under rooms/.
class ImporterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The table has to know the piece and wall colours that Draw uses by default, or ordinary
        // pictures would produce warnings about unknown pixels.
        dir.Write("rooms/preset.json", R"({"entries": [
            {"color": "#FFD200", "item": "Piece"}, {"color": "#3C3C46", "item": "Wall"},
            {"color": "#FF3CC8", "item": "SuperPiece"}]})");
        importer.preset = assets.Load<RoomImagePreset>("rooms/preset.json");
        importer.RoomsPath = "rooms";
    }
    // Fills the picture with one colour and puts a single wall in the corner, so a room normally
    // holds two kinds of item. The name may include a subfolder, which is created if needed.
    void Draw(const std::string& name, int w, int h, engine::Rgba8 fill = kPieceColor) {
        fs::create_directories((dir.path() / "rooms" / name).parent_path());
        engine::Image img = Picture(w, h, fill);
        img.SetPixel(0, 0, kWallColor);
        ASSERT_TRUE(engine::WritePng((dir.path() / "rooms" / name).string(), img));
    }
    // A list of the configs file, loaded as the game loads it.
    std::vector<std::string> List(const std::string& file, const char* list) {
        // A new database has loaded nothing yet, so the lists are resolved from the files as they
        // are on disk now, not from assets an earlier step has already loaded.
        engine::AssetDatabase fresh(dir.path());
        struct Doc {
            int other = 0;
            RoomSpawnerConfigs roomConfigs;
            void Describe(engine::Fields& f) {
                f("other", other);
                f("roomConfigs", roomConfigs);
            }
        } doc;
        engine::ReadJson(doc, dir.Read(file), file, &fresh);
        std::vector<std::string> out;
        // Any name other than "queue" reads the pool.
        const auto& rooms =
            std::string(list) == "queue" ? doc.roomConfigs.roomQueue : doc.roomConfigs.roomPool;
        for (const auto& r : rooms) out.push_back(r.path());
        return out;
    }

    // Declared before the database, whose initializer uses its path; members are built in the
    // order they are declared and destroyed in reverse.
    test_support::TempDir dir;
    engine::AssetDatabase assets{dir.path()};
    MultiRoomImporter importer;
};

}  // namespace

TEST_F(ImporterTest, ConvertsEveryPictureOfTheFolderInNameOrderAndStoresLoadableDefinitions) {
    // Drawn out of name order, so the sorted report cannot come from the order of creation. The
    // picture is not square, so a swapped width and height would show as well.
    Draw("b #2#.png", 4, 6);
    Draw("a #1#.png", 2, 2);
    Draw("sub/c #3#.png", 2, 2);  // subfolders are not walked
    dir.Write("rooms/notes.txt", "not a picture");
    auto report = importer.Import(assets);
    ASSERT_TRUE(report.ok());
    ASSERT_EQ(report.rooms.size(), 2u);
    EXPECT_EQ(report.rooms[0].picture, "rooms/a #1#.png");
    EXPECT_EQ(report.rooms[1].picture, "rooms/b #2#.png");
    EXPECT_EQ(report.rooms[1].pictureSize, (engine::Vec2Int{4, 6}));
    EXPECT_EQ(report.rooms[1].stored, dir.path() / "rooms" / "b #2#.json");

    // What was stored loads back as the same definition, and re-reading the picture agrees.
    auto room = assets.Load<RoomDefinitionAsset>("rooms/b #2#.json");
    EXPECT_EQ(room->data, *report.rooms[1].definition);
    // 4 by 6 pixels give 24 entries, 23 pieces and one wall: no pixel is dropped.
    EXPECT_EQ(room->data.entries.size(), 24u);
    EXPECT_EQ(room->texture, "rooms/b #2#.png");
    EXPECT_EQ(room->preset.path(), "rooms/preset.json");
    RoomDefinition stored = room->data;
    // Emptied first, because otherwise the comparison would hold even if Load did nothing. Load
    // has to rebuild the data from the picture and the colour table.
    room->data = {};
    room->Load(assets);
    EXPECT_EQ(room->data, stored);
}

// The names sort from a to g, so the index of each room in the report follows the order of
// drawing. b, c, d, f and g fail, while a and e are converted.
TEST_F(ImporterTest, BrokenPicturesFailAloneAndLeaveTheListsAlone) {
    Draw("a #1#.png", 2, 2);
    Draw("b #x#.png", 2, 2);
    Draw("c.png", 2, 2);
    dir.Write("rooms/d #1#.png", "garbage");
    // A colour missing from the table gives a warning for each pixel, not an error, so this room
    // is still converted and stored.
    Draw("e #2#.png", 2, 2, {1, 2, 3, 255});
    Draw("f #1#.png", 1, 1);  // too narrow for the door gap: the game would refuse the room
    // The extra height does not help: a width of one is enough for the room to be refused.
    Draw("g #1#.png", 1, 5);
    const std::string before = R"({"roomConfigs": {"roomPool": ["asset:rooms/old.json"]}})";
    dir.Write("configs.json", before);
    importer.target = "configs.json";

    auto report = importer.Import(assets);
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.failed, 5u);
    ASSERT_EQ(report.rooms.size(), 7u);
    EXPECT_TRUE(report.rooms[0].definition);
    EXPECT_NE(report.rooms[1].error.find("'x' is not a whole number"), std::string::npos);
    EXPECT_NE(report.rooms[2].error.find("no door requirement"), std::string::npos);
    EXPECT_NE(report.rooms[3].error.find("not a readable picture"), std::string::npos);
    EXPECT_TRUE(report.rooms[4].definition);
    EXPECT_EQ(report.rooms[4].warnings.size(), 3u);  // three unknown pixels, one wall
    for (std::size_t i : {5u, 6u}) {
        EXPECT_NE(report.rooms[i].error.find("picture makes a room the game refuses: the door gap"),
                  std::string::npos)
            << report.rooms[i].error;
        EXPECT_FALSE(report.rooms[i].definition);
    }
    EXPECT_TRUE(fs::exists(dir.path() / "rooms/e #2#.json"));
    EXPECT_FALSE(fs::exists(dir.path() / "rooms/f #1#.json"));
    EXPECT_FALSE(fs::exists(dir.path() / "rooms/b #x#.json"));
    // One failed picture is enough to hold back the whole list, even though the good rooms have
    // been stored. The configs file must stay the same to the byte.
    EXPECT_FALSE(report.targetError.empty());
    EXPECT_EQ(dir.Read("configs.json"), before);
}

TEST_F(ImporterTest, FillsTheChosenListKeepingTheRestOfTheConfigs) {
    Draw("a #1#.png", 2, 2);
    Draw("b #2#.png", 2, 2);
    dir.Write("configs.json",
              R"({"other": 5, "roomConfigs": {"roomQueue": ["asset:rooms/a #1#.json"],
                                  "roomPool": ["asset:rooms/b #2#.json"]}})");
    importer.target = "configs.json";

    // autoClear empties the list first.
    importer.list = MultiRoomImporter::TargetList::Pool;
    // The pool starts with b. Had it not been emptied, a would have been added after it and the
    // list would read b, a.
    ASSERT_TRUE(importer.Import(assets).ok());
    EXPECT_EQ(List("configs.json", "pool"),
              (std::vector<std::string>{"rooms/a #1#.json", "rooms/b #2#.json"}));
    // The list that was not chosen keeps its entry, and so does the unrelated key next to
    // roomConfigs.
    EXPECT_EQ(List("configs.json", "queue"), (std::vector<std::string>{"rooms/a #1#.json"}));
    EXPECT_NE(dir.Read("configs.json").find("\"other\": 5"), std::string::npos);

    // Without it the new rooms are added once, after those already listed.
    importer.list = MultiRoomImporter::TargetList::Queue;
    importer.autoClear = false;
    auto report = importer.Import(assets);
    ASSERT_TRUE(report.ok()) << report.targetError;
    // The size is that of the whole list, not the number added: a was there already and is not
    // repeated, b is new.
    EXPECT_EQ(report.listSize, 2u);
    EXPECT_EQ(List("configs.json", "queue"),
              (std::vector<std::string>{"rooms/a #1#.json", "rooms/b #2#.json"}));

    // A prefix narrows the pictures; a missing configs file is made.
    importer.namePrefix = "b";
    importer.autoClear = true;
    importer.target = "new/configs.json";
    // The folder is made here, so just the configs file itself is left for the importer to create.
    fs::create_directories(dir.path() / "new");
    ASSERT_TRUE(importer.Import(assets).ok());
    EXPECT_EQ(List("new/configs.json", "queue"), (std::vector<std::string>{"rooms/b #2#.json"}));
    // In a newly made file the list that was not chosen loads as empty.
    EXPECT_TRUE(List("new/configs.json", "pool").empty());
}

TEST_F(ImporterTest, AConfigsFileItCannotReadIsLeftUntouched) {
    Draw("a #1#.png", 2, 2);
    importer.target = "configs.json";
    // Three ways to be unusable: text that is not JSON, JSON whose top level is not an object, and
    // a room list that holds a number.
    for (const char* text : {"{ not json", "[1, 2]", R"({"roomConfigs": {"roomPool": 3}})"}) {
        SCOPED_TRACE(text);
        dir.Write("configs.json", text);
        auto report = importer.Import(assets);
        // The picture itself is fine, so this shows that ok() also covers the configs step and not
        // just the conversions.
        EXPECT_FALSE(report.ok());
        EXPECT_FALSE(report.targetError.empty());
        EXPECT_EQ(dir.Read("configs.json"), text);
    }
}

TEST_F(ImporterTest, DefinitionsWrittenOutsideTheAssetsCannotBeListed) {
    Draw("a #1#.png", 2, 2);
    test_support::TempDir elsewhere;
    // The second argument moves the output out of the assets folder. With no target set there is
    // nothing to list, so the import succeeds.
    auto report = importer.Import(assets, elsewhere.path());
    ASSERT_TRUE(report.ok());
    // The file lands directly in the given folder, without the rooms/ part of the picture's path.
    EXPECT_TRUE(fs::exists(elsewhere.path() / "a #1#.json"));
    EXPECT_FALSE(fs::exists(dir.path() / "rooms/a #1#.json"));
    // The stored text is the same wherever it is written.
    EXPECT_NE(elsewhere.Read("a #1#.json").find("\"texture\": \"rooms/a #1#.png\""),
              std::string::npos);

    importer.target = "configs.json";
    report = importer.Import(assets, elsewhere.path());
    // List entries are paths within the assets folder, which a definition stored elsewhere does
    // not have. The import reports this and does not create the configs file, although a missing
    // one would otherwise be made.
    EXPECT_NE(report.targetError.find("outside the assets folder"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "configs.json"));
}
