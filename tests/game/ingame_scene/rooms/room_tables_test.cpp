// The colour table, the skin table and stored definitions as designers write them.
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/core/errors.h"
#include "game/ingame_scene/rooms/room_definition_asset.h"
#include "game/ingame_scene/rooms/room_image_preset.h"
#include "game/ingame_scene/rooms/room_skin.h"
#include "support/temp_dir.h"

using namespace corvant::tessel::ingame_scene::rooms;

// Inputs written as n.5 / 255 land on a tie once scaled back by 255, and a tie goes to the even
// neighbour: 1.5 and 2.5 both give 2, and 127.5 gives 128. Rounding halves up would turn 0.5 into
// 1 and 2.5 into 3. The -0.2 and 1.7 cases must be clamped before the conversion to a byte, since
// neither fits one.
TEST(RoomImagePresetTest, ColoursConvertByClampingAndRoundingHalfToEven) {
    struct Case {
        float channel;
        uint8_t byte;
    };
    for (const Case& c :
         {Case{0.5f / 255, 0}, Case{1.5f / 255, 2}, Case{2.5f / 255, 2}, Case{127.5f / 255, 128},
          Case{-0.2f, 0}, Case{1.7f, 255}, Case{1.f, 255}}) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(ToRgba8({c.channel, 0, 0, 1}).r, c.byte);
    }
    EXPECT_EQ(RgbaText({255, 0, 7, 128}), "RGBA(255, 0, 7, 128)");
}

TEST(RoomImagePresetTest, LoadsFromDataAndRefusesColoursThatMeet) {
    test_support::TempDir dir;
    dir.Write("preset.json", R"({"entries": [{"color": "#FFD200", "item": "Piece"},
                                             {"color": [0, 0, 1, 1], "item": "HorSpitter"}]})");
    // 0.999 and 1 are the same 8-bit colour.
    dir.Write("clash.json", R"({"entries": [{"color": [1, 1, 1, 1], "item": "Piece"},
                                            {"color": [0.999, 1, 1, 1], "item": "Wall"}]})");
    dir.Write("unknown_item.json", R"({"entries": [{"color": "#FFFFFF", "item": "Lava"}]})");
    engine::AssetDatabase assets(dir.path());

    // The first Load reads the asset, the second turns its entries into a table keyed by packed
    // 8-bit colour. Both ways of writing a colour must end in the same kind of key: #FFD200, which
    // gives no alpha, is found under 255, 210, 0 with alpha 255, and [0, 0, 1, 1] under 0, 0, 255,
    // 255.
    RoomColorTable table = assets.Load<RoomImagePreset>("preset.json")->Load();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(PackRgba({255, 210, 0, 255})), RoomItem::Piece);
    EXPECT_EQ(table.at(PackRgba({0, 0, 255, 255})), RoomItem::HorSpitter);

    // The clash shows only after rounding: 0.999 * 255 is 254.745, which becomes 255. Built in
    // code, the preset reports the duplicate key itself; read through the database, the same clash
    // must arrive as an AssetError that names the file.
    RoomImagePreset clash;
    clash.entries = {{{1, 1, 1, 1}, RoomItem::Piece}, {{0.999f, 1, 1, 1}, RoomItem::Wall}};
    EXPECT_THROW(clash.Load(), engine::DuplicateKeyError);
    for (const char* file : {"clash.json", "unknown_item.json"}) {
        try {
            assets.Load<RoomImagePreset>(file);
            ADD_FAILURE() << file;
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), file);
        }
    }
}

TEST(RoomSkinTest, MapsItemsToTemplatesAndRefusesAnItemTwice) {
    test_support::TempDir dir;
    dir.Write("wall.template.json", R"({"name": "Wall"})");
    dir.Write("piece.template.json", R"({"name": "Piece"})");
    dir.Write("skin.json", R"({"entries": [
        {"prototype": "template:wall.template.json", "item": "Wall"},
        {"prototype": "template:piece.template.json", "item": "Piece"}]})");
    dir.Write("twice.json", R"({"entries": [
        {"prototype": "template:wall.template.json", "item": "Wall"},
        {"prototype": "template:piece.template.json", "item": "Wall"}]})");
    engine::AssetDatabase assets(dir.path());
    auto skin = assets.Load<RoomSkin>("skin.json")->Load();
    ASSERT_EQ(skin.size(), 2u);
    EXPECT_EQ(skin.at(RoomItem::Wall)->path(), "wall.template.json");
    EXPECT_EQ(skin.at(RoomItem::Piece)->path(), "piece.template.json");
    // An item without an entry has no key at all, so code that looks up a skin has to allow for a
    // missing item.
    EXPECT_EQ(skin.count(RoomItem::Door), 0u);
    // The repeated item is already refused while the asset is read, without the further Load call
    // that builds the map.
    EXPECT_THROW(assets.Load<RoomSkin>("twice.json"), engine::AssetError);
}

TEST(RoomDefinitionAssetTest, StoredDefinitionsTheBuilderCannotUseAreRefused) {
    test_support::TempDir dir;
    // The piece lies on the last valid cell. A half size of n covers the cells 1 - n to n, so [4,
    // 6] is still inside the room, while x = 5 in outside.json is one column too far.
    const char* good = R"({"data": {"entries": [{"pos": [4, 6], "item": "Piece"}],
                                    "doorRequirement": 2, "halfSize": [4, 6]}})";
    struct Case {
        const char* file;
        const char* text;
        // Where in the JSON the error must point; an empty string leaves the place unchecked.
        const char* pointer;
    };
    const Case bad[] = {
        {"outside.json",
         R"({"data": {"entries": [{"pos": [5, 0], "item": "Piece"}], "halfSize": [4, 6]}})",
         "/data/entries/0/pos"},
        {"no_room.json", R"({"data": {"halfSize": [0, 3]}})", "/data/halfSize"},
        {"gap.json", R"({"data": {"halfSize": [2, 3], "frontHoleStart": -1, "frontHoleEnd": 3}})",
         "/data/frontHoleStart"},
        {"item.json", R"({"data": {"entries": [{"pos": [0, 0], "item": 9}], "halfSize": [2, 2]}})",
         ""},
    };
    dir.Write("good.json", good);
    for (const Case& c : bad) dir.Write(c.file, c.text);
    engine::AssetDatabase assets(dir.path());
    auto room = assets.Load<RoomDefinitionAsset>("good.json");
    EXPECT_EQ(room->data.doorRequirement, 2);
    // good.json gives no gap, so this 2 is the default end of the front hole.
    EXPECT_EQ(room->data.frontHoleEnd, 2);
    for (const Case& c : bad) {
        SCOPED_TRACE(c.file);
        try {
            assets.Load<RoomDefinitionAsset>(c.file);
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), c.file);
            if (*c.pointer) {
                EXPECT_EQ(e.pointer(), c.pointer);
            }
        }
    }
}
