// The daily quest: progress across matches, the reset at local midnight, the countdown, and
// collecting the prize.
#include "game/quests/tessel_quest.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/save/tessel_services.h"

using corvant::tessel::quests::TesselQuest;
using engine::DateTime;
using engine::TimeSpan;
using savetest::TesselServices;

namespace {
// Replaces the whole stored document, so it belongs before Start. Only year, month and day of the
// date are given; the time fields and the high score are absent and keep their constructed values.
void StoreQuest(TesselServices& s, DateTime day, int orbs, bool collected, int coins = 0) {
    s.prefs().values["TesselSaveData"] =
        "{\"Coins\":" + std::to_string(coins) +
        ",\"QuestData\":{\"dailyQuest\":{\"questDate\":{\"year\":" + std::to_string(day.Year()) +
        ",\"month\":" + std::to_string(day.Month()) + ",\"day\":" + std::to_string(day.Day()) +
        "},\"questOrbs\":" + std::to_string(orbs) +
        ",\"wasCollected\":" + (collected ? "true" : "false") + "}}}";
}
// Gathers all four quest events in one list, so a test can check their order as well as their
// number. The handlers capture this, so the object must stay where it is for as long as the
// watched quest can fire.
struct Events {
    std::vector<std::string> seen;
    void Watch(TesselQuest& q) {
        q.ResetByDay.Add([this](TesselQuest&) { seen.push_back("reset"); });
        q.ProgressUpdated.Add([this](TesselQuest&) { seen.push_back("progress"); });
        q.Completed.Add([this](TesselQuest&) { seen.push_back("completed"); });
        q.Collected.Add([this](TesselQuest&) { seen.push_back("collected"); });
    }
};
}  // namespace

TEST(TesselQuest, ReachingTheTargetCompletesOnceAndLaterPiecesAreNotCounted) {
    TesselServices s;
    StoreQuest(s, DateTime(2026, 5, 3), 95, false);
    s.Start();
    TesselQuest& quest = *s.quests->DailyQuest();
    Events e;
    e.Watch(quest);
    // Start writes to the store too, so the tests count and index writes from this point on.
    const std::size_t before = s.prefs().Writes().size();

    s.PlayMatch(12, 1.f);
    // 95 stored plus 12 collected is 107. The raw count goes past the target of 100, CollectedOrbs
    // stops at the target, and the percentage is taken from the raw count: 107 / 100 = 1.07.
    EXPECT_EQ(quest.data().questOrbs, 107);
    EXPECT_EQ(quest.CollectedOrbs(), 100);
    EXPECT_FLOAT_EQ(quest.ProgressPercent(), 1.07f);
    EXPECT_TRUE(quest.CanCollect());
    EXPECT_EQ(e.seen, (std::vector<std::string>{"progress", "completed"}));
    ASSERT_EQ(s.prefs().Writes().size(), before + 2);  // progress, then the new high score of 1
    EXPECT_NE(s.prefs().Writes()[before].find("\"questOrbs\":107"), std::string::npos);

    e.seen.clear();
    // The finished quest ignores the 30 pieces, and a score of 0 does not beat 1, so this match
    // has nothing to save.
    s.PlayMatch(30, 0.f);
    EXPECT_EQ(quest.data().questOrbs, 107);
    EXPECT_TRUE(e.seen.empty());
    EXPECT_EQ(s.prefs().Writes().size(), before + 2);
}

TEST(TesselQuest, AMatchWithoutPiecesStillSavesAnUnfinishedQuest) {
    TesselServices s;
    s.Start();
    const std::size_t before = s.prefs().Writes().size();
    s.PlayMatch(0, 0.f);
    // The one write is the quest's: a score of 0 does not beat the initial 0, so no high score
    // write follows.
    EXPECT_EQ(s.prefs().Writes().size(), before + 1);
}

TEST(TesselQuest, AnUncollectedPrizeOfAnEarlierDayIsLostAtTheFirstFrame) {
    // Yesterday, an earlier month and tomorrow: a stored day that merely differs from today causes
    // the reset, so a clock set back has the same effect as a new day.
    const DateTime days[] = {DateTime(2026, 5, 2), DateTime(2026, 4, 1), DateTime(2026, 5, 4)};
    for (DateTime day : days) {
        SCOPED_TRACE(day.ToIso());
        TesselServices s;  // today is 2026-05-03
        StoreQuest(s, day, 100, false);
        s.Start();
        TesselQuest& quest = *s.quests->DailyQuest();
        // Start does not compare dates. The old prize stays collectable until the first frame runs
        // the day check.
        EXPECT_TRUE(quest.CanCollect());
        Events e;
        e.Watch(quest);
        s.engine.Frame(1.f / 60);
        EXPECT_EQ(quest.QuestDay(), DateTime(2026, 5, 3));
        EXPECT_EQ(quest.data().questOrbs, 0);
        EXPECT_FALSE(quest.WasCollected());
        EXPECT_EQ(e.seen, (std::vector<std::string>{"reset", "progress"}));
        // The reset is saved as well, with the new date at hour 0, although the seeded text had no
        // hour at all.
        EXPECT_NE(s.Stored().find(R"("questDate":{"year":2026,"month":5,"day":3,"hour":0)"),
                  std::string::npos);
        s.engine.Frame(1.f / 60);  // same day: nothing more
        EXPECT_EQ(e.seen.size(), 2u);
    }
}

TEST(TesselQuest, CountdownRunsToMidnightAndStartsAgainAfterTheReset) {
    // The clock starts 30 seconds before midnight, which is the countdown expected after the first
    // frame.
    TesselServices s(DateTime(2026, 5, 3, 23, 59, 30));
    StoreQuest(s, DateTime(2026, 5, 3), 60, false);
    s.Start();
    TesselQuest& quest = *s.quests->DailyQuest();
    s.engine.Frame(1.f / 60);
    EXPECT_EQ(quest.TimeToNextQuest(), TimeSpan::FromSeconds(30));
    EXPECT_EQ(quest.data().questOrbs, 60);

    // Time here comes from the test clock and not from the frame's delta, and it takes a frame
    // after the advance for the quest to notice the new day.
    s.clock().Advance(TimeSpan::FromSeconds(30));  // midnight, in the middle of play
    s.engine.Frame(1.f / 60);
    EXPECT_EQ(quest.QuestDay(), DateTime(2026, 5, 4));
    EXPECT_EQ(quest.data().questOrbs, 0);
    // Exactly at midnight the countdown is a full day, not zero.
    EXPECT_EQ(quest.TimeToNextQuest(), TimeSpan::FromHours(24));
}

TEST(TesselQuest, CollectingPaysThePrizeAndWritesQuestThenBalance) {
    TesselServices s;
    StoreQuest(s, DateTime(2026, 5, 3), 100, false, 7);
    s.Start();
    TesselQuest& quest = *s.quests->DailyQuest();
    Events e;
    e.Watch(quest);
    const std::size_t before = s.prefs().Writes().size();
    quest.CollectReward();
    // The prize is 25 coins on top of the stored 7.
    EXPECT_EQ(s.meta->Currency(), 32);
    EXPECT_FALSE(quest.CanCollect());
    EXPECT_EQ(e.seen, (std::vector<std::string>{"progress", "collected"}));
    auto writes = s.prefs().Writes();
    ASSERT_EQ(writes.size(), before + 2);
    // The first write marks the prize as collected while the balance is still 7; the second brings
    // the 32. This order means no stored state holds a paid prize that could be collected again.
    EXPECT_NE(writes[before].find("\"Coins\":7,"), std::string::npos);
    EXPECT_NE(writes[before].find("\"wasCollected\":true"), std::string::npos);
    EXPECT_NE(writes[before + 1].find("\"Coins\":32,"), std::string::npos);
}

TEST(TesselQuest, AStoredDateThatIsNoDateIsResetAtTheFirstFrame) {
    TesselServices s;
    s.prefs().values["TesselSaveData"] =
        R"({"QuestData":{"dailyQuest":{"questDate":{"year":2026,"month":13,"day":40},"questOrbs":9}}})";
    s.Start();
    // Month 13 and day 40 are read as plain numbers, so loading succeeds and the error comes only
    // when they are turned into a DateTime. The day check in the next frame has to cope with that
    // error and treat the quest as out of date.
    EXPECT_THROW(s.quests->DailyQuest()->QuestDay(), engine::OutOfRangeError);
    s.engine.Frame(1.f / 60);
    EXPECT_EQ(s.quests->DailyQuest()->QuestDay(), DateTime(2026, 5, 3));
    EXPECT_EQ(s.quests->DailyQuest()->data().questOrbs, 0);
}

TEST(TesselQuest, SettingsThatMakeNoQuestStopTheStart) {
    TesselServices s;
    // The settings are put in place before Start, so a target of zero orbs shows up as an
    // exception there and not later in play.
    s.Write(
        "templates/quests.template.json",
        R"({"components": [{"type": "TesselQuestService", "questConfigs": {"RequiredOrbs": 0}}]})");
    EXPECT_THROW(s.Start(), engine::InvalidOperationError);
}
