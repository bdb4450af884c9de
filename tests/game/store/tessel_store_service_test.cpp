// The skin store: prices, purchases and what each purchase writes.
#include "game/store/tessel_store_service.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/save/tessel_services.h"

using savetest::TesselServices;

namespace {
// Call it before Start(), which loads the save. It fills the store's values directly, so this text
// does not show up in Writes(). All fields except the coins are left out.
void StoreCoins(TesselServices& s, int coins) {
    s.prefs().values["TesselSaveData"] = "{\"Coins\":" + std::to_string(coins) + "}";
}
}  // namespace

TEST(TesselStoreService, ItemsFollowTheDatabaseWithStoredAndStartingUnlocks) {
    TesselServices s;
    // Only the dear skin is saved as bought, so the three items cover the three cases: unlocked by
    // default, locked, and unlocked from the save.
    s.prefs().values["TesselSaveData"] =
        std::string(R"({"StoreData":{"unlockedItems":[")") + savetest::kDearSkin + "\"]}}";
    s.Start();
    auto items = s.store->AllUnlockables();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Id(), savetest::kDefaultSkin);
    EXPECT_TRUE(items[0]->IsUnlocked());  // starts unlocked, not in the list
    EXPECT_FALSE(items[1]->IsUnlocked());
    EXPECT_TRUE(items[2]->IsUnlocked());
    EXPECT_EQ(items[1]->Cost(), 10);
    // Compares addresses: a lookup by id returns the same object that the list holds, so unlocking
    // through one is seen through the other.
    EXPECT_EQ(s.store->GetSkinById(savetest::kCheapSkin), items[1].get());
    // A well-formed id that no skin has gives null instead of an error.
    EXPECT_EQ(s.store->GetSkinById("00000000-0000-4000-8000-00000000000A"), nullptr);
    // Wearing the starting skin stores only its id as the active skin.
    EXPECT_NE(s.Stored().find(R"("StoreData":{"unlockedItems":[")" +
                              std::string(savetest::kDearSkin) + "\"]}"),
              std::string::npos);
}

// Checks both sides of the boundary for a price of 10: a balance of 10 is enough, 9 is not.
TEST(TesselStoreService, ThePriceExactlyBuysAndOneLessDoesNot) {
    const struct {
        int coins;
        bool buys;
    } cases[] = {{10, true}, {9, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // Each case needs fresh services, because the balance is seeded before start-up and the
        // first case spends it.
        TesselServices s;
        StoreCoins(s, c.coins);
        s.Start();
        auto* skin = s.store->GetSkinById(savetest::kCheapSkin);
        EXPECT_EQ(skin->CanUnlock(), c.buys);
        if (c.buys) {
            skin->Unlock();
            EXPECT_TRUE(skin->IsUnlocked());
        }
        // Buying takes 10 from 10 and leaves 0; in the other case nothing is bought and the 9
        // coins remain.
        EXPECT_EQ(s.meta->Currency(), c.buys ? 0 : 9);
    }
}

// The store screen's purchase: buy, then wear.
TEST(TesselStoreService, OnePurchaseWritesBalanceThenBoughtListThenActiveSkin) {
    TesselServices s;
    // With 30 coins and a price of 25, the balance after the purchase is 5, the figure checked in
    // the listener and in the first write.
    StoreCoins(s, 30);
    s.Start();
    auto* skin = s.store->GetSkinById(savetest::kDearSkin);
    std::vector<std::string> heard;
    // The listener gets the new balance and the signed change. It runs inside Unlock(), between
    // the payment and the moment the skin becomes unlocked.
    s.meta->CurrencyChanged.Add([&](int32_t result, int32_t delta) {
        EXPECT_EQ(result, 5);
        EXPECT_EQ(delta, -25);
        EXPECT_FALSE(skin->IsUnlocked());  // listeners refresh while it still reads locked
        heard.push_back("currency");
    });
    skin->OnUnlocked.Add([&](corvant::tessel::store::unlockables::TesselUnlockable&) {
        heard.push_back("unlocked");
    });
    // Start-up may write the save as well, so the purchase's writes are counted from here.
    const std::size_t before = s.prefs().Writes().size();
    ASSERT_TRUE(skin->CanUnlock());
    skin->Unlock();
    // Buying does not put the skin on; this separate call causes the third write.
    s.customization->SetActiveSkin(*skin);

    auto writes = s.prefs().Writes();
    // Exactly three: a missing write or an additional one fails. The ASSERT also guards the
    // indexing below.
    ASSERT_EQ(writes.size(), before + 3);
    const std::string id = savetest::kDearSkin;
    // The comma after the 5 keeps a balance such as 50 from matching. In this first write the
    // coins are already gone but the bought list is still empty.
    EXPECT_NE(writes[before].find("\"Coins\":5,"), std::string::npos);
    EXPECT_NE(writes[before].find("\"unlockedItems\":[]"), std::string::npos);
    EXPECT_NE(writes[before + 1].find("\"unlockedItems\":[\"" + id + "\"]"), std::string::npos);
    // The second write lists the skin as bought while another skin is still the active one.
    EXPECT_EQ(writes[before + 1].find("\"activeSkinId\":\"" + id), std::string::npos);
    EXPECT_NE(writes[before + 2].find("\"activeSkinId\":\"" + id + "\""), std::string::npos);
    EXPECT_EQ(heard, (std::vector<std::string>{"currency", "unlocked"}));
}

TEST(TesselStoreService, BoughtListKeepsPurchaseOrderAndNothingIsBoughtTwice) {
    TesselServices s;
    StoreCoins(s, 100);
    s.Start();
    // The dear skin is bought before the cheap one, the reverse of the database order, so the
    // saved list can match only if it keeps the order of purchase.
    s.store->GetSkinById(savetest::kDearSkin)->Unlock();
    s.store->GetSkinById(savetest::kCheapSkin)->Unlock();
    s.store->GetSkinById(savetest::kCheapSkin)->Unlock();  // already bought
    // 100 - 25 - 10 = 65: the repeated unlock costs nothing, adds no second entry to the list and
    // only logs one warning.
    EXPECT_EQ(s.meta->Currency(), 65);
    EXPECT_EQ(s.save->Data().StoreData.unlockedItems,
              (std::vector<std::string>{savetest::kDearSkin, savetest::kCheapSkin}));
    EXPECT_EQ(s.log.CountContaining(engine::LogLevel::Warning, "already unlocked"), 1u);
}

// Each case replaces one default file with a broken one and leaves the others intact, so the error
// can be traced to that file.
TEST(TesselStoreService, BrokenSkinDataIsAnAssetErrorNamingTheFile) {
    const struct {
        const char* name;
        const char* file;
        std::string text;
    } cases[] = {
        {"an id that is not of the 8-4-4-4-12 form", "store/cheap.json",
         R"({"id": "cheap", "cost": 10, "playerMaterial": "asset:store/material.json"})"},
        {"a negative price", "store/cheap.json",
         std::string(R"({"id": ")") + savetest::kCheapSkin +
             R"(", "cost": -5, "playerMaterial": "asset:store/material.json"})"},
        {"two skins with one id", "store/skins.json",
         R"({"unlockables": ["asset:store/default.json", "asset:store/cheap.json", "asset:store/cheap.json"]})"},
        {"an entry that is not an asset path", "store/skins.json",
         R"({"unlockables": ["store/default.json"]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TesselServices s;
        // Written after the constructor has laid down the defaults and before Start() reads them.
        s.Write(c.file, c.text);
        try {
            s.Start();
            // Reached only if start-up accepts the broken data. An exception of another type isn't
            // caught here and fails the test as well.
            FAIL() << "start-up went on";
        } catch (const engine::AssetError& e) {
            // The reported path is relative to the assets folder. For the duplicated id it is the
            // list that is named, not the skin's own file.
            EXPECT_EQ(e.file(), c.file) << e.what();
        }
    }
}
