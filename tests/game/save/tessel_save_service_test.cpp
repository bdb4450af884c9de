// The save document: its exact text, when it is written, and how stored text is read back.
#include "game/save/tessel_save_service.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/save/tessel_services.h"

using savetest::TesselServices;

namespace {
// Builds the complete expected text, so member order and spacing count in each comparison. The
// date and the bought list are inserted as raw JSON: callers supply the quotes and commas of the
// list themselves, and an empty string gives []. The skin id gets its quotes here.
std::string Document(int high, int coins, const std::string& date, int orbs, bool collected,
                     const std::string& bought, const std::string& skin) {
    return "{\"HighScore\":" + std::to_string(high) + ",\"Coins\":" + std::to_string(coins) +
           ",\"QuestData\":{\"dailyQuest\":{\"questDate\":" + date +
           ",\"questOrbs\":" + std::to_string(orbs) +
           ",\"wasCollected\":" + (collected ? "true" : "false") +
           "}},\"StoreData\":{\"unlockedItems\":[" + bought +
           "]},\"CustomizationData\":{\"activeSkinId\":\"" + skin + "\"}}";
}
// The fixture's default day at midnight. Saved dates carry all seven fields, even those that are
// zero.
const std::string kMay3 =
    R"({"year":2026,"month":5,"day":3,"hour":0,"minute":0,"second":0,"millisecond":0})";
}  // namespace

TEST(TesselSaveService, FirstRunWritesTheDefaultDatedTodayThenTheChosenSkin) {
    TesselServices s;
    s.Start();
    auto writes = s.prefs().Writes();
    // Two separate saves: the default document with no skin, then the same document once the
    // default skin has been chosen. Each one is flushed, hence the two flushes below.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], Document(0, 0, kMay3, 0, false, "", ""));
    EXPECT_EQ(writes[1], Document(0, 0, kMay3, 0, false, "", savetest::kDefaultSkin));
    EXPECT_EQ(s.prefs().flushes, 2);
    EXPECT_TRUE(s.save->isPrepared());
    EXPECT_EQ(s.save->dataId(), "TesselSaveData");
}

TEST(TesselSaveService, RestartBringsBackEverythingAndOnlyTheSkinChoiceWrites) {
    TesselServices s;
    // The skin is left empty on purpose, so that choosing the default at start is the one change
    // that needs a write.
    const std::string stored = Document(
        57, 312, kMay3, 40, false,
        std::string("\"") + savetest::kCheapSkin + "\",\"" + savetest::kDearSkin + "\"", "");
    s.prefs().values["TesselSaveData"] = stored;
    s.Start();
    EXPECT_EQ(s.meta->HighScore(), 57);
    EXPECT_EQ(s.meta->Currency(), 312);
    EXPECT_EQ(s.quests->DailyQuest()->data().questOrbs, 40);
    // Ownership is not stored with the skin; it comes back from the id in unlockedItems.
    EXPECT_TRUE(s.store->GetSkinById(savetest::kDearSkin)->IsUnlocked());
    auto writes = s.prefs().Writes();
    ASSERT_EQ(writes.size(), 1u);  // the stored document was read, not rewritten
    EXPECT_EQ(writes[0], Document(57, 312, kMay3, 40, false,
                                  std::string("\"") + savetest::kCheapSkin + "\",\"" +
                                      savetest::kDearSkin + "\"",
                                  savetest::kDefaultSkin));
}

TEST(TesselSaveService, ReadingSkipsUnknownMembersAndKeepsConstructedValuesForAbsentOnes) {
    TesselServices s;
    s.prefs().values["TesselSaveData"] =
        R"({"Coins":5,"Version":3,"QuestData":{"weekly":{}},"StoreData":{"unlockedItems":["x"],"more":1}})";
    s.Start();
    EXPECT_EQ(s.meta->Currency(), 5);
    EXPECT_EQ(s.meta->HighScore(), 0);
    // The missing quest gets a new quest dated today.
    EXPECT_EQ(s.quests->DailyQuest()->QuestDay(), engine::DateTime(2026, 5, 3));
    EXPECT_EQ(s.quests->DailyQuest()->data().questOrbs, 0);
    // The bought id "x" belongs to none of the three items on offer. It adds no item and causes no
    // warning.
    EXPECT_EQ(s.store->AllUnlockables().size(), 3u);
    EXPECT_EQ(s.log.Count(engine::LogLevel::Warning), 0u);
    // The unknown members Version, weekly and more are gone after the next save, while the unknown
    // id "x" is a valid list entry and survives it.
    EXPECT_EQ(s.Stored(), Document(0, 5, kMay3, 0, false, "\"x\"", savetest::kDefaultSkin));
}

// Damaged stored text never stops the start: it is kept under a backup key with a warning, and
// the game starts from the default document.
TEST(TesselSaveService, DamagedDocumentIsHandedBackToTheStoreAndTheDefaultIsUsed) {
    const std::string good = Document(57, 312, kMay3, 40, false, "", "");
    // Some cases are not JSON, others are well-formed but hold a value the document may not have,
    // such as a negative balance; both kinds are refused. The random bytes need their explicit
    // length of 6, because the zero byte would otherwise end the string after two.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", good.substr(0, 40)},
        {"random bytes", std::string("\xff\xfe\x00\x81zz", 6)},
        {"an array", "[57,312]"},
        {"a member of the wrong type", R"({"HighScore":"lots","Coins":3})"},
        {"a number beyond 32 bits", R"({"Coins":99999999999})"},
        {"a number beyond 64 bits", R"({"HighScore":18446744073709551615})"},
        {"a number beyond any range", R"({"HighScore":1e999})"},
        {"a negative balance", R"({"Coins":-5})"},
        {"a negative quest count", R"({"QuestData":{"dailyQuest":{"questOrbs":-1}}})"},
        {"empty text", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TesselServices s;
        s.prefs().values["TesselSaveData"] = c.text;
        ASSERT_NO_THROW(s.Start());
        ASSERT_EQ(s.prefs().rejected.size(), 1u);
        // The text is handed over exactly as it was stored, byte for byte.
        EXPECT_EQ(s.prefs().rejected[0].first, c.text);
        EXPECT_EQ(s.prefs().values.size(), 1u);  // nothing damaged is kept inside the store
        // A document is refused as a whole: the wrong-type case has a readable Coins of 3, and the
        // balance is still 0.
        EXPECT_EQ(s.meta->Currency(), 0);
        EXPECT_EQ(s.Stored(), Document(0, 0, kMay3, 0, false, "", savetest::kDefaultSkin));
    }
}

TEST(TesselSaveService, MatchEndWritesQuestThenHighScoreAndEqualScoresWriteNothingMore) {
    TesselServices s;
    s.Start();
    const std::size_t before = s.prefs().Writes().size();
    // The distance of 30.7 scores 30. The first write already has the 12 orbs but still the old
    // high score of 0; the second adds the 30.
    s.PlayMatch(12, 30.7f);
    auto writes = s.prefs().Writes();
    ASSERT_EQ(writes.size(), before + 2);
    EXPECT_EQ(writes[before], Document(0, 0, kMay3, 12, false, "", savetest::kDefaultSkin));
    EXPECT_EQ(writes[before + 1], Document(30, 0, kMay3, 12, false, "", savetest::kDefaultSkin));

    // Same score on a finished-looking day: only the quest progress is written.
    s.PlayMatch(0, 30.2f);
    // 30.2 also truncates to 30, which equals the high score, so the third write is the unfinished
    // quest's alone.
    EXPECT_EQ(s.prefs().Writes().size(), before + 3);
    EXPECT_EQ(s.Stored(), Document(30, 0, kMay3, 12, false, "", savetest::kDefaultSkin));
}

TEST(TesselSaveService, ResetDataStoresTheDefaultAndKeepsLiveSectionsValid) {
    TesselServices s;
    s.Start();
    s.meta->GainCurrency(40);
    s.save->DebugSaveNewHighScore();
    // Checks only the start of the text: both the debug high score of 50 and the 40 coins must be
    // stored before the reset, or the reset would prove nothing.
    EXPECT_EQ(s.Stored().rfind("{\"HighScore\":50,\"Coins\":40,", 0), 0u);
    s.save->DebugResetData();
    // The skin is empty too, as in the first write of a first run; the reset does not choose a
    // default skin again.
    EXPECT_EQ(s.Stored(), Document(0, 0, kMay3, 0, false, "", ""));
    // The quest still works on the document's (reset) section.
    s.PlayMatch(3, 1.f);
    // The quest was set up before the reset. If the reset left it with a detached section, its 3
    // orbs would be counted there and the document would still show 0.
    EXPECT_EQ(s.save->Data().QuestData.dailyQuest.questOrbs, 3);
}
