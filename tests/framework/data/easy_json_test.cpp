// Enumeration names in pretty-printed JSON, and JSON data assets in the application-data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "framework/data/easy_json_asset.h"
#include "framework/data/easy_json_utils.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

using corvant::plinth::data::EasyJsonAsset;
using corvant::plinth::data::EasyJsonUtils;

namespace easyjson {
enum class Mode { Walk = 0, Run, Swim, Fly, Dig, Hop, Crawl, Roll, Skip, Glide, Dive, Climb };
// The array is static, so the returned span stays valid after the call ends.
inline std::span<const engine::EnumName> EnumNames(Mode) {
    static const engine::EnumName names[] = {
        {"Walk", 0},  {"Run", 1},  {"Swim", 2}, {"Fly", 3},   {"Dig", 4},   {"Hop", 5},
        {"Crawl", 6}, {"Roll", 7}, {"Skip", 8}, {"Glide", 9}, {"Dive", 10}, {"Climb", 11}};
    return names;
}

struct Settings {
    // A record that nobody alters keeps these defaults, which is how the load test can tell a
    // changed field from an untouched one.
    int32_t speed = 3;
    std::string label = "x";
    void Describe(engine::Fields& f) {
        f("speed", speed);
        f("label", label);
    }
};
struct SettingsAsset : EasyJsonAsset<Settings> {};
}  // namespace easyjson

using easyjson::Mode;

TEST(EasyJsonUtils, NamesAndNumbersSwapOnlyForThePropertyInPrettyText) {
    // The property "other" also holds 0 and must stay a number, since the swap goes by property
    // name. The last value, 10, must be read whole: taking just its first digit would give "Run"
    // instead of "Dive".
    const std::string pretty =
        "{\n    \"mode\": 0,\n    \"other\": 0,\n    \"mode\": 1,\n    \"mode\": 10\n}";
    const std::string named = EasyJsonUtils::WithPrettyEnums<Mode>(pretty, "mode");
    EXPECT_EQ(named,
              "{\n    \"mode\": \"Walk\",\n    \"other\": 0,\n    \"mode\": \"Run\",\n    "
              "\"mode\": \"Dive\"\n}");
    EXPECT_EQ(EasyJsonUtils::FromPrettyEnums<Mode>(named, "mode"), pretty);
    // Compact text has no space after the colon and comes back untouched, even though its property
    // name and values would match.
    const std::string compact = R"({"mode":0,"mode":1})";
    EXPECT_EQ(EasyJsonUtils::WithPrettyEnums<Mode>(compact, "mode"), compact);
}

TEST(EasyJsonAsset, SavesPrettyAndLoadsFromTheDataFolder) {
    const test_support::TempDir tmp;
    const std::filesystem::path& folder = tmp.path();
    std::filesystem::create_directories(folder / "Folder");
    engine::Engine engine;
    platform::headless::HeadlessPlatform platform(nullptr, nullptr, folder.string());
    engine.SetPlatform(&platform);
    engine::CapturingSink log;

    easyjson::SettingsAsset asset;
    // The asset's Path is left alone here, so this is the default location, resolved under the
    // folder given to the platform.
    const std::string full = (folder / "Folder" / "name.json").string();
    EXPECT_EQ(asset.FullPath(), full);
    asset.cached().speed = 8;
    asset.SaveToAsset();
    EXPECT_TRUE(log.Contains("SavedTo From " + full));

    // A second asset does not share the first one's cached record, so a speed of 8 can come only
    // from the saved file.
    easyjson::SettingsAsset reader;
    easyjson::Settings got = reader.Load();
    EXPECT_EQ(got.speed, 8);
    EXPECT_EQ(got.label, "x");
    EXPECT_TRUE(log.Contains("Loaded From " + full));

    // A missing file is an error for the caller, not a silent return to the default Settings.
    reader.Path = "/Folder/missing.json";
    EXPECT_THROW(reader.Load(), engine::AssetError);
}
