// The metagame service: high score, currency, and the order in which a match completes.
#include "game/metagame/tessel_metagame_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "game/save/tessel_services.h"

using corvant::tessel::metagame::TesselMatch;
using savetest::TesselServices;

namespace {
// Puts save text straight into the preference store, so it has to run before Start, which reads
// it. It replaces the whole document; the sections left out keep their constructed values.
void StoreHighScore(TesselServices& s, int high, int coins) {
    s.prefs().values["TesselSaveData"] =
        "{\"HighScore\":" + std::to_string(high) + ",\"Coins\":" + std::to_string(coins) + "}";
}
}  // namespace

TEST(TesselMetagameService, OnlyAStrictlyHigherScoreBecomesTheHighScore) {
    TesselServices s;
    StoreHighScore(s, 20, 0);
    s.Start();
    std::vector<int32_t> updates;
    s.meta->HighScoreUpdated.Add([&](int32_t v) { updates.push_back(v); });

    // 20.9 truncates to 20, and 20 against a stored 20 is no improvement, so neither the flag nor
    // the event may appear. The 21 further down is the smallest score that passes.
    s.PlayMatch(0, 20.9f);  // scores 20: equal
    EXPECT_EQ(s.meta->HighScore(), 20);
    EXPECT_FALSE(s.meta->LastMatch()->BeatHighScore());
    EXPECT_TRUE(updates.empty());

    s.PlayMatch(0, 21.f);
    EXPECT_EQ(s.meta->HighScore(), 21);
    EXPECT_TRUE(s.meta->LastMatch()->BeatHighScore());
    EXPECT_EQ(updates, std::vector<int32_t>{21});
}

TEST(TesselMetagameService, CompletionOrderAsSubscribersSeeIt) {
    TesselServices s;
    s.Start();
    std::vector<std::string> seen;
    auto match = s.meta->StartNewMatch();
    s.meta->MatchCompleted.Add([&](TesselMatch& m) {
        seen.push_back("completed");
        // When completion handlers run, the match has already moved from the current slot to the
        // last one, but its score has not yet been compared. The flag is therefore still false
        // here, although a score of 5 beats the stored 0.
        EXPECT_EQ(s.meta->LastMatch(), &m);
        EXPECT_EQ(s.meta->CurrentMatch(), nullptr);
        EXPECT_FALSE(m.BeatHighScore());
    });
    s.meta->HighScoreUpdated.Add([&](int32_t) { seen.push_back("high score"); });
    s.meta->CurrencyChanged.Add([&](int32_t, int32_t) { seen.push_back("currency"); });
    match->RegisterPlayerDistance(5.f);
    match->RegisterCollectedSuperOrbs(3);
    match->OnPlayerDead();
    EXPECT_EQ(seen, (std::vector<std::string>{"completed", "high score", "currency"}));
    EXPECT_EQ(s.meta->LastMatch(), match.get());
    // The three super orbs are paid out one coin each, after the high score has been announced.
    EXPECT_EQ(s.meta->Currency(), 3);

    // The game's own matches pay nothing at their end.
    seen.clear();
    // Fifty ordinary orbs bring no coins, and a score of 1 stays below the 5 just set, so
    // completion is the only event left.
    s.PlayMatch(50, 1.f);
    EXPECT_EQ(seen, std::vector<std::string>{"completed"});
}

TEST(TesselMetagameService, SpendAndGainAnnounceBalanceAndChange) {
    TesselServices s;
    StoreHighScore(s, 0, 100);
    s.Start();
    std::vector<std::pair<int32_t, int32_t>> changes;
    s.meta->CurrencyChanged.Add([&](int32_t r, int32_t d) { changes.push_back({r, d}); });
    s.meta->SpendCurrency(30);
    s.meta->GainCurrency(1);
    // Each pair holds the balance after the change and the signed change itself: 100 - 30 gives
    // {70, -30}, then 70 + 1 gives {71, 1}.
    EXPECT_EQ(changes, (std::vector<std::pair<int32_t, int32_t>>{{70, -30}, {71, 1}}));
    EXPECT_EQ(s.save->Data().Coins, 71);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check. The trailing comma keeps 71 from also matching 710.
    EXPECT_EQ(s.Stored().rfind("{\"HighScore\":0,\"Coins\":71,", 0), 0u);

    // The balance saturates instead of wrapping round.
    changes.clear();
    s.meta->GainCurrency(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.meta->Currency(), std::numeric_limits<int32_t>::max());
    // The announced change is what was really added, the maximum less 71, and not the amount asked
    // for. Subscribers can thus still add up changes to reach the balance.
    EXPECT_EQ(changes.back().second, std::numeric_limits<int32_t>::max() - 71);
}

TEST(TesselMetagameService, StartingFromTheSaveFiresNothing) {
    TesselServices s;
    StoreHighScore(s, 9, 8);
    int events = 0;
    s.Start();
    s.meta->CurrencyChanged.Add([&](int32_t, int32_t) { ++events; });
    EXPECT_TRUE(s.meta->initialized());
    EXPECT_EQ(s.meta->HighScore(), 9);
    EXPECT_EQ(s.meta->Currency(), 8);
    EXPECT_EQ(events, 0);
}

TEST(TesselMetagameService, MatchSlotsAndRepeatedCompletion) {
    TesselServices s;
    s.Start();
    int started = 0, completed = 0;
    s.meta->MatchStarted.Add([&](TesselMatch&) { ++started; });
    s.meta->MatchCompleted.Add([&](TesselMatch&) { ++completed; });
    auto dropped = s.meta->StartNewMatch();
    auto played = s.meta->StartNewMatch();  // replaces the first, unpaid
    EXPECT_EQ(dropped->parent(), s.meta);
    EXPECT_EQ(s.meta->CurrentMatch(), played.get());
    played->RegisterCollectedOrbs(4);
    played->OnPlayerDead();
    played->OnPlayerDead();  // a second report finds nothing running
    EXPECT_EQ(started, 2);
    EXPECT_EQ(completed, 1);
    // The orbs reach the quest once: paying the repeated report as well would give 8, and the
    // dropped match adds nothing.
    EXPECT_EQ(s.quests->DailyQuest()->data().questOrbs, 4);
    EXPECT_EQ(s.log.CountContaining(engine::LogLevel::Warning, "no match was running"), 1u);
}

TEST(TesselMatch, ScoreIsTheDistanceTruncatedTowardZero) {
    // Truncation differs from flooring for negative distances: -3.7 gives -3, not -4. NaN and 1e12
    // have no int32_t value, and a plain cast of them is undefined behaviour in C++, so the score
    // has to be 0 without relying on the cast.
    const struct {
        float distance;
        int32_t score;
    } cases[] = {{12.9f, 12}, {0.99f, 0}, {-3.7f, -3}, {std::nanf(""), 0}, {1e12f, 0}};
    engine::CapturingSink log;
    for (const auto& c : cases) {
        TesselMatch m;
        m.RegisterPlayerDistance(c.distance);
        EXPECT_EQ(m.GetScore(), c.score) << c.distance;
    }
    TesselMatch m;
    m.RegisterCollectedOrbs(3);
    m.RegisterCollectedOrbs(2);
    EXPECT_EQ(m.GetCollectedOrbs(), 5);
    EXPECT_EQ(m.GetSoftCurrencyAmount(), 0);
    // A match built directly, not through the service, is never active, yet its counters still add
    // up and reporting a death on it must be harmless.
    EXPECT_FALSE(m.IsActive());
    m.OnPlayerDead();  // never started: nobody to tell
}
