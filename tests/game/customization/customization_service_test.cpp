// The worn skin: chosen at start-up, stored, and announced when it changes.
#include "game/customization/customization_service.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/save/tessel_services.h"

using savetest::TesselServices;
using UnlockableSkin = corvant::tessel::store::unlockables::UnlockableSkin;

namespace {
// Seeds the saved text the services read, so it has to run before Start(). The raw literal stops
// right after the opening quote of the id, and the ordinary literal behind it closes the quote and
// both braces.
void StoreSkin(TesselServices& s, const std::string& id) {
    s.prefs().values["TesselSaveData"] = R"({"CustomizationData":{"activeSkinId":")" + id + "\"}}";
}
}  // namespace

TEST(CustomizationService, StartUpWearsTheStoredSkinOrTheDefault) {
    const struct {
        const char* name;
        std::string stored;
        const char* worn;
        std::size_t warnings;
    } cases[] = {
        {"stored skin", savetest::kDearSkin, savetest::kDearSkin, 0},
        {"no skin chosen yet", "", savetest::kDefaultSkin, 0},
        {"a skin no longer in the store", "00000000-0000-4000-8000-0000000000ff",
         savetest::kDefaultSkin, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh services for each case, so that neither the stored text nor the warning count
        // carries over from the case before.
        TesselServices s;
        StoreSkin(s, c.stored);
        s.Start();
        ASSERT_NE(s.customization->ActiveSkin(), nullptr);
        EXPECT_EQ(s.customization->ActiveSkin()->Id(), c.worn);
        // The worn id must also be in the stored text: after a fallback the default's id has
        // replaced the unknown one there.
        EXPECT_NE(s.Stored().find(std::string("\"activeSkinId\":\"") + c.worn + "\""),
                  std::string::npos);
        // An id the store does not know is worth a warning; having chosen none yet is not.
        EXPECT_EQ(s.log.Count(engine::LogLevel::Warning), c.warnings);
        EXPECT_NE(s.customization->ActiveSkin()->Material(), nullptr);
    }
}

TEST(CustomizationService, ChangingTheSkinStoresAndAnnouncesItButTheSameSkinDoesNothing) {
    TesselServices s;
    s.Start();
    std::vector<std::string> changed;
    s.customization->ActiveSkinChanged.Add(
        [&](UnlockableSkin& skin) { changed.push_back(skin.Id()); });
    // Counted after Start(), since start-up may itself write the worn skin.
    const std::size_t before = s.prefs().Writes().size();

    s.customization->SetActiveSkin(*s.customization->ActiveSkin());
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(s.prefs().Writes().size(), before);

    s.customization->SetActiveSkin(*s.store->GetSkinById(savetest::kCheapSkin));
    EXPECT_EQ(changed, std::vector<std::string>{savetest::kCheapSkin});
    EXPECT_EQ(s.prefs().Writes().size(), before + 1);
    EXPECT_EQ(s.save->Data().CustomizationData.activeSkinId, savetest::kCheapSkin);
}

TEST(CustomizationService, ADefaultSkinOutsideTheStoreStopsTheStart) {
    TesselServices s;
    // Replaces the skin list before the start with one that holds the cheap skin alone, so the
    // default cannot be found.
    s.Write("store/skins.json", R"({"unlockables": ["asset:store/cheap.json"]})");
    EXPECT_THROW(s.Start(), engine::InvalidOperationError);
}
