// The shipped skin data: the database, every skin's material and picture, and the service
// templates that name them; the nine looks are told apart at a glance and none wears a hazard's
// colour.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "game/store/tessel_store_database.h"
#include "game/store/unlockables/unlockable_skin_asset.h"

using corvant::tessel::store::TesselStoreDatabase;
using corvant::tessel::store::unlockables::UnlockableSkinAsset;

namespace {
// Reads a field of the template's first component and returns it as a path for
// AssetDatabase::Load. A missing file, component or field throws, so the calling test fails
// instead of going on with an empty path.
std::string ComponentField(const std::string& templatePath, const char* field) {
    std::ifstream in(std::string(TESSEL_SOURCE_ASSETS) + "/" + templatePath);
    nlohmann::json doc = nlohmann::json::parse(in);
    std::string value = doc.at("components").at(0).at(field).get<std::string>();
    // Cuts off the six characters of the prefix by length: "asset:store/skins.json" becomes
    // "store/skins.json". The field is expected to start with that prefix.
    return value.substr(std::string("asset:").size());
}
// Straight-line distance in RGB, each channel 0..1.
float Distance(engine::Color a, engine::Color b) {
    // Alpha is left out. Against the 0.3 limit used below, a gap of 0.2 in every channel gives
    // about 0.35 and passes, while 0.17 in every channel gives about 0.29 and fails.
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}
}  // namespace

TEST(SkinData, TheLooksAreToldApartAndNoneWearsAHazardsColour) {
    engine::Engine engine;
    engine::AssetDatabase assets(TESSEL_SOURCE_ASSETS);
    engine.SetAssets(&assets);
    // The path comes from the service template, so the test follows whichever database that
    // template names.
    auto db = assets.Load<TesselStoreDatabase>(
        ComponentField("store/store_service.template.json", "database"));
    std::vector<const UnlockableSkinAsset*> skins;
    for (const auto& item : db->unlockables)
        skins.push_back(dynamic_cast<const UnlockableSkinAsset*>(item.get()));
    // An exact count: adding or removing a skin means changing this number too. It is an ASSERT
    // because the comparisons below make sense only for the full set.
    ASSERT_EQ(skins.size(), 9u);
    int shaped = 0, trailed = 0;
    for (const UnlockableSkinAsset* skin : skins) {
        SCOPED_TRACE(skin->assetPath());
        const engine::Color body = skin->PlayerMaterial()->color();
        // Only the body colour is held against the four hazard materials; the trail colour is not
        // compared.
        for (const char* hazard :
             {"materials/spitter_body.json", "materials/spitter_top.json",
              "materials/projectile.json", "materials/approaching_hazard.json"})
            EXPECT_GT(Distance(body, assets.Load<engine::Material>(hazard)->color()), 0.3f)
                << hazard;
        // The condition adds 0 or 1, so a skin that differs in both mesh and scale counts once.
        shaped +=
            skin->bodyMesh != engine::MeshId::Cylinder || skin->bodyScale != engine::Vec3{1, 1, 1};
        trailed += skin->trailColor.a > 0;
    }
    // The two counts may overlap: a skin with its own shape and a trail adds to both.
    EXPECT_GE(shaped, 3);
    EXPECT_GE(trailed, 3);
    // Two skins of the same body and trail differ clearly in colour.
    for (std::size_t i = 0; i < skins.size(); ++i)
        for (std::size_t j = i + 1; j < skins.size(); ++j) {
            // Starting j after i visits each pair once: nine skins make 36 pairs.
            const UnlockableSkinAsset &a = *skins[i], &b = *skins[j];
            // A different mesh, scale or presence of a trail already sets two skins apart, so
            // colour is compared only when all three agree. Two trails of different colours still
            // count as the same here.
            if (a.bodyMesh != b.bodyMesh || a.bodyScale != b.bodyScale ||
                (a.trailColor.a > 0) != (b.trailColor.a > 0))
                continue;
            EXPECT_GT(Distance(a.PlayerMaterial()->color(), b.PlayerMaterial()->color()), 0.3f)
                << a.assetPath() << " and " << b.assetPath();
        }
}

TEST(SkinData, EverySkinLoadsWithItsMaterialPictureAndPrice) {
    engine::Engine engine;
    engine::AssetDatabase assets(TESSEL_SOURCE_ASSETS);
    engine.SetAssets(&assets);
    auto db = assets.Load<TesselStoreDatabase>(
        ComponentField("store/store_service.template.json", "database"));
    // A lower bound that keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GE(db->unlockables.size(), 8u);
    int startUnlocked = 0;
    std::set<std::string> ids;
    for (const auto& item : db->unlockables) {
        SCOPED_TRACE(item->assetPath());
        auto* skin = dynamic_cast<UnlockableSkinAsset*>(item.get());
        ASSERT_NE(skin, nullptr);
        // insert() reports false for an id already in the set, which exposes two skins sharing one
        // id.
        EXPECT_TRUE(ids.insert(skin->Id()).second);
        // Applies to skins that start unlocked as well, so a shipped skin can't be priced at zero.
        EXPECT_GE(skin->Cost(), 10);
        EXPECT_NE(skin->PlayerMaterial(), nullptr);
        // An ASSERT, since the next line dereferences the picture. Only the width is limited
        // there.
        ASSERT_TRUE(skin->StoreSprite());
        EXPECT_LE(skin->StoreSprite()->size().x, 128.f);
        startUnlocked += skin->StartUnlocked() ? 1 : 0;
    }
    EXPECT_GE(startUnlocked, 1);

    // The default skin is on sale and free to wear from the start.
    auto def = assets.Load<UnlockableSkinAsset>(
        ComponentField("store/customization_service.template.json", "defaultSkin"));
    // The customization template names its default skin separately from the store's list, so the
    // two files could drift apart; the id set ties them together.
    EXPECT_TRUE(ids.count(def->Id()));
    EXPECT_TRUE(def->StartUnlocked());
}
