/*
 * Loads small JSON tables through a temporary asset database and checks how they turn into lookup
 * maps. A table's entries stay a plain list, so a repeated key goes unnoticed until ToDictionary
 * builds the map. Tables made directly in code, without the database, cover the filling in of
 * default keys.
 */
#include "framework/data/mapping/map_asset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/data/mapping/string_mapping.h"
#include "framework/support/temp_assets.h"

namespace {

using corvant::plinth::data::mapping::MapAsset;
using corvant::plinth::data::mapping::MapAssetEntry;
using corvant::plinth::data::mapping::StringMapping;
using corvant::plinth::data::mapping::StringMappingExtensions;

// Supplies the hooks MapAsset leaves open: which keys must exist, when two keys are equal, and
// what a newly added entry looks like. The new entry is given its key alone.
class VolumeTable : public MapAsset<std::string, float> {
  protected:
    std::vector<std::string> DefaultKeys() const override { return {"default"}; }
    bool IsEqual(const std::string& a, const std::string& b) const override { return a == b; }
    MapAssetEntry<std::string, float> BuildEntryFor(const std::string& key) const override {
        return MapAssetEntry<std::string, float>(key);
    }
};

class MapAssetTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    fwtest::TempAssets assets{engine};
};

TEST_F(MapAssetTest, BuildsStrictLookupMaps) {
    assets.Write("volumes.json",
                 R"({"entries": [{"key": "jump", "result": 0.5}, {"key": "door", "result": 2}]})");
    auto table = assets.db().Load<VolumeTable>("volumes.json");
    auto map = table->ToDictionary();
    EXPECT_FLOAT_EQ(map.Get("door"), 2.f);
    // TryGet answers an absent key with null, while Get throws and names both the asset and the
    // key.
    EXPECT_EQ(map.TryGet("nope"), nullptr);
    try {
        map.Get("nope");
        FAIL() << "expected a key-not-found error";
    } catch (const engine::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "volumes.json: no entry for key 'nope'");
    }
    // The converter runs on each stored value, so "jump" becomes 0.5 * 2 = 1; the two-argument
    // form below also receives the key.
    auto doubled = table->ToDictionary([](float v) { return v * 2; });
    EXPECT_FLOAT_EQ(doubled.Get("jump"), 1.f);
    auto named = table->ToDictionary(
        [](float v, const std::string& k) { return k + "=" + engine::NumberToString(v); });
    EXPECT_EQ(named.Get("jump"), "jump=0.5");
}

TEST_F(MapAssetTest, DuplicateKeysFailTheBuild) {
    assets.Write("dup.json",
                 R"({"entries": [{"key": "jump", "result": 1}, {"key": "jump", "result": 2}]})");
    auto table = assets.db().Load<VolumeTable>("dup.json");
    EXPECT_THROW(table->ToDictionary(), engine::DuplicateKeyError);

    std::vector<StringMapping<int>> mappings{{"a", 1}, {"b", 2}, {"a", 3}};
    EXPECT_THROW(StringMappingExtensions::ConvertToDictionary(mappings), engine::DuplicateKeyError);
    // Dropping the third pair removes the second "a", leaving a=1 and b=2, which convert without
    // error.
    mappings.pop_back();
    EXPECT_EQ(StringMappingExtensions::ConvertToDictionary(mappings).Get("b"), 2);
}

TEST_F(MapAssetTest, PopulateDefaultAddsMissingDefaultsOnce) {
    VolumeTable table;
    table.entries.push_back({"jump", 1.f});
    table.PopulateDefault();
    // The second call finds "default" already present, so the size stays at 1 + 1 = 2.
    table.PopulateDefault();
    ASSERT_EQ(table.AllEntries().size(), 2u);
    EXPECT_EQ(table.AllEntries()[1].key, "default");
}

}  // namespace
