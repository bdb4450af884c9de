// The shipped skin data: the database, every skin's material and picture, and the service
// templates that name them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "game/store/tessel_store_database.h"
#include "game/store/unlockables/unlockable_skin_asset.h"

using corvant::tessel::store::TesselStoreDatabase;
using corvant::tessel::store::unlockables::UnlockableSkinAsset;

namespace {
// Reads the field from the first component of a shipped template and cuts off the leading
// "asset:", so "asset:store/x.json" becomes "store/x.json", the form that Load() takes. A missing
// field throws and fails the test.
std::string ComponentField(const std::string& templatePath, const char* field) {
    std::ifstream in(std::string(TESSEL_SOURCE_ASSETS) + "/" + templatePath);
    nlohmann::json doc = nlohmann::json::parse(in);
    std::string value = doc.at("components").at(0).at(field).get<std::string>();
    return value.substr(std::string("asset:").size());
}
}  // namespace

TEST(SkinData, EverySkinLoadsWithItsMaterialPictureAndPrice) {
    engine::Engine engine;
    engine::AssetDatabase assets(TESSEL_SOURCE_ASSETS);
    engine.SetAssets(&assets);
    auto db = assets.Load<TesselStoreDatabase>(
        ComponentField("store/store_service.template.json", "database"));
    ASSERT_GE(db->unlockables.size(), 8u);
    int startUnlocked = 0;
    std::set<std::string> ids;
    for (const auto& item : db->unlockables) {
        // Adds the asset's path to each failure below, which tells the skins apart in the loop.
        SCOPED_TRACE(item->assetPath());
        auto* skin = dynamic_cast<UnlockableSkinAsset*>(item.get());
        ASSERT_NE(skin, nullptr);
        // insert() reports false for an id already in the set, so this fails on a duplicate.
        EXPECT_TRUE(ids.insert(skin->Id()).second);
        EXPECT_GE(skin->Cost(), 10);
        EXPECT_NE(skin->PlayerMaterial(), nullptr);
        // Fatal, because the next line reads the picture's size through it.
        ASSERT_TRUE(skin->StoreSprite());
        EXPECT_LE(skin->StoreSprite()->size().x, 128.f);
        startUnlocked += skin->StartUnlocked() ? 1 : 0;
    }
    EXPECT_GE(startUnlocked, 1);

    // The default skin is on sale and free to wear from the start.
    auto def = assets.Load<UnlockableSkinAsset>(
        ComponentField("store/customization_service.template.json", "defaultSkin"));
    // Compares ids with those gathered from the database, so a default skin that exists as a file
    // but is not on sale fails here.
    EXPECT_TRUE(ids.count(def->Id()));
    EXPECT_TRUE(def->StartUnlocked());
}
