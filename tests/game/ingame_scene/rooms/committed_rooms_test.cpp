// The rooms the game ships: their pictures come from the text maps, their stored definitions
// from the pictures, the in-game configs list them, and every one can be crossed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_io.h"
#include "game/ingame_scene/rooms/multi_room_importer.h"
#include "game/ingame_scene/rooms/room_definition_asset.h"
#include "game/ingame_scene/rooms/room_image_loader.h"
#include "game/ingame_scene/rooms/room_route_finder.h"
#include "game/ingame_scene/rooms/room_spawner_configs.h"
#include "game/ingame_scene/rooms/room_text_map.h"

using namespace corvant::tessel::ingame_scene::rooms;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = TESSEL_SOURCE_ASSETS;
// The maps are found beside the assets folder, not inside it. This relies on the path having no
// trailing slash, since parent_path() of "x/assets/" is "x/assets" and not "x".
const fs::path kMaps = fs::path(TESSEL_SOURCE_ASSETS).parent_path() / "tools" / "rooms" / "maps";

// Reads in binary so that line endings come through unchanged, which matters because stored
// definitions are compared as exact text. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Takes only files directly in the rooms folder whose extension is exactly ".png". The order of a
// directory_iterator is unspecified, so the list is sorted to keep the run repeatable.
std::vector<fs::path> Pictures() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kAssets / "rooms"))
        if (e.path().extension() == ".png") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

struct ConfigsDoc {
    RoomSpawnerConfigs roomConfigs;
    void Describe(engine::Fields& f) { f.Required("roomConfigs", roomConfigs); }
};

}  // namespace

TEST(CommittedRoomsTest, PicturesAreDrawnFromTheTextMapsAndDefinitionsStoredFromThePictures) {
    engine::AssetDatabase assets(kAssets);
    auto preset = assets.Load<RoomImagePreset>("rooms/preset.json");
    const RoomImageLoader loader(*preset);
    const auto pictures = Pictures();
    // Twelve matches the three queued rooms plus the nine pool rooms that the configs test asks
    // for, and it keeps the loop from passing on an empty folder.
    ASSERT_GE(pictures.size(), 12u);
    for (const fs::path& png : pictures) {
        SCOPED_TRACE(png.filename().string());
        const fs::path map = kMaps / (png.stem().string() + ".txt");
        // An ASSERT inside the loop ends the whole test, so the pictures after the one without a
        // map are not checked in that run.
        ASSERT_TRUE(fs::exists(map)) << "no text map for the picture";
        engine::Image drawn = RoomTextMap::Draw(ReadText(map), *preset, map.string());
        // Read with the bottom row first so that the rows line up with the drawn image; any other
        // origin would compare it upside down.
        engine::Image stored = engine::LoadImageFile(png.string(), engine::ImageOrigin::BottomLeft);
        EXPECT_EQ(drawn.width, stored.width);
        EXPECT_EQ(drawn.height, stored.height);
        // The comparison is wrapped in EXPECT_TRUE so that a mismatch prints the short message
        // instead of both pixel buffers.
        EXPECT_TRUE(drawn.rgba == stored.rgba) << "the picture differs from its map";

        const std::string rel = "rooms/" + png.stem().string() + ".json";
        const fs::path json = kAssets / rel;
        ASSERT_TRUE(fs::exists(json)) << "no stored definition";
        RoomDefinition fresh = loader.LoadFile(png);
        // An exact text comparison: a change in the stored format alone, with equal room data,
        // also fails here until the definitions are stored again.
        EXPECT_EQ(ReadText(json), StoredDefinitionText(fresh, "rooms/" + png.filename().string(),
                                                       "rooms/preset.json"));
        // Checks the way back as well: the stored JSON has to load into the same definition the
        // picture gives.
        EXPECT_EQ(assets.Load<RoomDefinitionAsset>(rel)->data, fresh);
    }
}

TEST(CommittedRoomsTest, TheConfigsListATeachingRunThenAVariedPool) {
    engine::AssetDatabase assets(kAssets);
    ConfigsDoc doc;
    const std::string file = "rooms/ingame_scene_configs.json";
    engine::ReadJson(doc, assets.ReadText(file), file, &assets);
    const auto& queue = doc.roomConfigs.roomQueue;
    const auto& pool = doc.roomConfigs.roomPool;
    ASSERT_GE(queue.size(), 6u);
    ASSERT_GE(pool.size(), 20u);

    auto count = [](const RoomDefinition& d, std::initializer_list<RoomItem> items) {
        return std::count_if(d.entries.begin(), d.entries.end(), [items](const auto& e) {
            return std::find(items.begin(), items.end(), e.item) != items.end();
        });
    };
    const auto spitters = {RoomItem::HorSpitter, RoomItem::VertSpitter};
    // Turning first: pieces on the start row, and walls far enough to either side that walking
    // on without a turn lasts over three seconds at four cells a second.
    const RoomDefinition& first = queue[0]->data;
    EXPECT_LE(first.doorRequirement, 2);
    EXPECT_GT(count(first, {RoomItem::Piece}), 0);
    EXPECT_EQ(count(first, {RoomItem::Wall, RoomItem::HorSpitter, RoomItem::VertSpitter}), 0);
    EXPECT_GE(first.halfSize.x - 1, 13);
    // Door requirements ramp gently; super pieces come before the first spitter, which comes
    // alone, and the run ends in a tall room that shows the rising wall coming.
    int lastRequirement = 0, firstSuper = -1, firstSpitter = -1;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        SCOPED_TRACE(queue[i].path());
        const RoomDefinition& d = queue[i]->data;
        EXPECT_GE(d.doorRequirement, lastRequirement);
        EXPECT_LE(d.doorRequirement, lastRequirement + 1);
        lastRequirement = d.doorRequirement;
        if (firstSuper < 0 && count(d, {RoomItem::SuperPiece}) > 0) firstSuper = static_cast<int>(i);
        if (firstSpitter < 0 && count(d, spitters) > 0) {
            firstSpitter = static_cast<int>(i);
            EXPECT_EQ(count(d, spitters), 1);
        }
    }
    EXPECT_GE(firstSuper, 1);
    EXPECT_GT(firstSpitter, firstSuper);
    EXPECT_GT(queue.back()->data.halfSize.y, queue[1]->data.halfSize.y);

    // The pool holds every kind of item in rooms of several shapes.
    std::set<std::pair<int, int>> shapes;
    int super = 0, vert = 0, hor = 0;
    for (const auto& room : pool) {
        shapes.insert({room->data.halfSize.x, room->data.halfSize.y});
        super += static_cast<int>(count(room->data, {RoomItem::SuperPiece}));
        vert += static_cast<int>(count(room->data, {RoomItem::VertSpitter}));
        hor += static_cast<int>(count(room->data, {RoomItem::HorSpitter}));
    }
    EXPECT_GE(shapes.size(), 6u);
    EXPECT_GT(super, 0);
    EXPECT_GT(vert, 0);
    EXPECT_GT(hor, 0);
}

TEST(CommittedRoomsTest, EveryRoomCanBeCrossed) {
    engine::AssetDatabase assets(kAssets);
    ConfigsDoc doc;
    const std::string file = "rooms/ingame_scene_configs.json";
    engine::ReadJson(doc, assets.ReadText(file), file, &assets);
    const auto& queue = doc.roomConfigs.roomQueue;
    ASSERT_FALSE(queue.empty());

    // The first room is walled below; the match starts with a swipe to either side from the
    // cell above the wall.
    const RoomDefinition& first = queue[0]->data;
    // Rows run from 1 - halfSize.y, the wall row, up to halfSize.y. With a half height of 4 the
    // wall is at -3 and the start at -2.
    const engine::Vec2Int start{0, 2 - first.halfSize.y};
    for (engine::Vec2Int dir : {engine::Vec2Int{-1, 0}, engine::Vec2Int{1, 0}})
        EXPECT_EQ(RoomRouteFinder::Find(first, start, dir, true).outcome,
                  RoomRouteFinder::Outcome::Found)
            << queue[0].path() << " starting towards x " << dir.x;

    // Every later room is entered from the door gap of the room before it, at any column.
    std::vector<const engine::AssetRef<RoomDefinitionAsset>*> later;
    // Starts at 1 because the first room was checked above with its own start. The pointers refer
    // into the lists of `doc`, which must not change while they are in use.
    for (std::size_t i = 1; i < queue.size(); ++i) later.push_back(&queue[i]);
    for (const auto& r : doc.roomConfigs.roomPool) later.push_back(&r);
    for (const auto* room : later) {
        const RoomDefinition& def = (*room)->data;
        // The columns come from the first room and are reused for each later one, while the entry
        // cell is worked out for the room being entered. The search starts upwards, and the last
        // argument is false here, unlike for the first room, which is walled below.
        for (int x : RoomRouteFinder::EntryColumns(first)) {
            auto r = RoomRouteFinder::Find(def, RoomRouteFinder::EntryCell(def, x), {0, 1}, false);
            EXPECT_EQ(r.outcome, RoomRouteFinder::Outcome::Found)
                << room->path() << " from x " << x;
        }
    }
}
