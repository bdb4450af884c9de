// The quest panel, the quest screen and its button on the shipped templates: progress texts, the
// countdown, the OK button and the collect sequence's timeline.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/template.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/daily_quest_display_panel.h"
#include "game/ui/quest_popup.h"
#include "tests/game/ingame_scene/ui/screen_services.h"

using corvant::tessel::FlagIds;
using corvant::tessel::ui::DailyQuestDisplayPanel;
using corvant::tessel::ui::QuestPopup;
using screentest::kDt;
using screentest::ScreenServices;

namespace {

// Starts all services on construction, so each test can play matches at once and then place a
// panel or open the screen.
struct QuestScreens {
    ScreenServices s;

    explicit QuestScreens(engine::DateTime now = engine::DateTime(2026, 5, 3, 14, 7, 9)) : s(now) {
        s.StartAll();
    }
    engine::SceneObject& Layer() { return s.layering->GetLayer("", "")->sceneObject(); }
    // A panel placed on its own, as the match result screen places one.
    DailyQuestDisplayPanel& Panel() {
        // No frame runs here, so the panel has not started yet. Tests use that gap to clear the
        // log or to take the start of the sequence as time zero.
        return *engine::Instantiate("ui/quests/daily_quest_panel.template.json", &Layer())
                    ->GetComponent<DailyQuestDisplayPanel>();
    }
    // The quest screen opened through its button, one frame on (everything started).
    QuestPopup& OpenScreen() {
        engine::SceneObject* button =
            engine::Instantiate("ui/quests/quest_button.template.json", &Layer());
        // One frame lets the button start before it is pressed; the one after the presses does the
        // same for the screen and its panel.
        s.engine.Frame(kDt);
        button->GetComponent<engine::Button>()->Press();
        button->GetComponent<engine::Button>()->Press();  // the open screen is returned
        s.engine.Frame(kDt);
        // An EXPECT, because gtest's ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_EQ(s.engine.FindObjectsOfType<QuestPopup>().size(), 1u);
        return *s.engine.FindObjectOfType<QuestPopup>();
    }
    corvant::tessel::quests::TesselQuest& Quest() { return *s.quests->DailyQuest(); }
    bool Shown() { return s.popups->IsShown(typeid(QuestPopup)); }
};

// Reads the object's own active flag, whatever the state of its parents.
bool CollectedShown(DailyQuestDisplayPanel& panel) {
    return panel.sceneObject().Find("Collected")->activeSelf();
}

TEST(QuestScreensTest, PanelShowsProgressClampedToTheTarget) {
    struct Case {
        int32_t pieces;
        bool collected;
        const char* text;
        float fill;
    } cases[] = {{0, false, "0/100", 0}, {40, false, "40/100", 0.4f}, {107, true, "100/100", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QuestScreens t;
        // With zero pieces no match is played at all, so that case shows an untouched quest.
        if (c.pieces) t.s.PlayMatch(c.pieces, 10);
        // Collected before the panel exists, so the panel starts on a finished quest and has no
        // prize to run its sequence for.
        if (c.collected) t.Quest().CollectReward();
        DailyQuestDisplayPanel& panel = t.Panel();
        // Clears what setup logged, so the count below covers only the panel's first frame and
        // shows that it refreshes once.
        t.s.log.Clear();
        t.s.engine.Frame(kDt);
        EXPECT_TRUE(panel.wasInitialized());
        EXPECT_EQ(t.s.log.CountContaining(engine::LogLevel::Info, "Refresh was called"), 1u);
        EXPECT_EQ(panel.progressText->text(), c.text);
        // 40 of 100 pieces fill 0.4 of the bar; 107 would be 1.07 but is held at 1, just as the
        // text stops at 100/100.
        EXPECT_FLOAT_EQ(panel.progressFill->fillAmount(), c.fill);
        EXPECT_EQ(panel.descriptionText->text(), c.collected ? "" : "Collect 100 pieces");
        EXPECT_EQ(CollectedShown(panel), c.collected);
        EXPECT_FALSE(panel.collecting());
        // What the quest pays, before and after.
        EXPECT_EQ(panel.prizeText->text(), "PRIZE 25");
        EXPECT_EQ(panel.collectedText->text(), "PRIZE COLLECTED! +25");
    }
}

TEST(QuestScreensTest, CountdownReadsHoursMinutesAndSecondsWithoutLeadingZeros) {
    struct Case {
        engine::TimeSpan span;
        const char* text;
    } cases[] = {
        {engine::TimeSpan::FromHours(1), "New Daily Run in 1:0:0"},
        {engine::TimeSpan::FromSeconds(5 * 3600 + 7 * 60 + 3.9), "New Daily Run in 5:7:3"},
        {engine::TimeSpan::FromSeconds(59), "New Daily Run in 0:0:59"},
        {engine::TimeSpan::FromDays(1) + engine::TimeSpan::FromSeconds(61),
         "New Daily Run in 0:1:1"},                                     // whole days are left out
        {engine::TimeSpan::FromSeconds(-5), "New Daily Run in 0:0:0"},  // a clock set back
    };
    std::string out;
    for (const Case& c : cases) {
        // The same string serves every case, so the function has to replace its contents;
        // appending would break the second case. Fractions are cut, not rounded: 3.9 seconds reads
        // as 3.
        QuestPopup::CountdownText(c.span, out);
        EXPECT_EQ(out, c.text);
    }
}

TEST(QuestScreensTest, ScreenOpenedAtElevenCountsDownEverySecond) {
    // At 23:00 exactly one hour is left until midnight, when the next daily quest is due.
    QuestScreens t(engine::DateTime(2026, 5, 3, 23, 0, 0));
    QuestPopup& screen = t.OpenScreen();
    EXPECT_EQ(screen.cooldownText->text(), "New Daily Run in 1:0:0");
    // The countdown follows the fake clock, which frames don't move: the text above still reads a
    // full hour after two frames. The clock is advanced by hand, and a frame is then needed to
    // refresh the text.
    t.s.clock().Advance(engine::TimeSpan::FromSeconds(1));
    t.s.engine.Frame(kDt);
    EXPECT_EQ(screen.cooldownText->text(), "New Daily Run in 0:59:59");
}

TEST(QuestScreensTest, OkClosesWhenNothingIsCollectable) {
    QuestScreens t;
    // 30 of the 100 pieces leave the quest unfinished, so OK has nothing to pay out and just
    // closes the screen.
    t.s.PlayMatch(30, 10);
    t.OpenScreen();
    // Drops the sounds made while opening the screen, so that the list below holds only what OK
    // plays.
    t.s.Silence();
    ScreenServices::ButtonAt(t.s.engine.FindObjectOfType<QuestPopup>()->sceneObject(),
                             "Window/OkButton")
        .Press();
    EXPECT_EQ(t.s.Playing(), std::vector<std::string>{"ui-button-negative-click"});
    EXPECT_FALSE(t.Shown());
    EXPECT_EQ(t.s.meta->Currency(), 0);
}

TEST(QuestScreensTest, OkCollectsACollectablePrizeOnceAndStaysOpen) {
    QuestScreens t;
    // 90 pieces leave the quest open, so the panel starts without collecting. The 10 added later
    // bring it to exactly 100.
    t.s.PlayMatch(90, 10);
    QuestPopup& screen = t.OpenScreen();
    DailyQuestDisplayPanel& panel = *screen.questPanel;
    EXPECT_EQ(panel.progressText->text(), "90/100");
    t.s.PlayMatch(10, 10);  // finished while the panel shows it: no collect sequence runs
    // The quest is already collectable although the panel was last checked at 90/100; OK goes by
    // the quest's state.
    ASSERT_TRUE(screen.CanCollect());
    ASSERT_FALSE(t.s.Raised(FlagIds::CollectingQuest));
    t.s.Silence();
    engine::Button& ok = ScreenServices::ButtonAt(screen.sceneObject(), "Window/OkButton");

    // The first press pays 25, refreshes the panel and keeps the screen open.
    ok.Press();
    EXPECT_EQ(t.s.Playing(), std::vector<std::string>{"ingame-victory"});
    EXPECT_EQ(t.s.meta->Currency(), 25);
    EXPECT_TRUE(t.Shown());
    EXPECT_TRUE(CollectedShown(panel));
    EXPECT_EQ(panel.progressText->text(), "100/100");

    t.s.Silence();
    // With the prize gone, the same button now takes its closing path and the balance stays at 25.
    ok.Press();
    EXPECT_EQ(t.s.Playing(), std::vector<std::string>{"ui-button-negative-click"});
    EXPECT_EQ(t.s.meta->Currency(), 25);
    EXPECT_FALSE(t.Shown());
}

TEST(QuestScreensTest, OkDuringTheCollectSequenceDoesNotCollect) {
    QuestScreens t;
    t.s.PlayMatch(100, 10);
    QuestPopup& screen = t.OpenScreen();  // its panel finds the prize and starts collecting
    // Half a second is well before the payment, which comes about 2.05 seconds into the sequence,
    // so the prize is still unpaid when OK is pressed.
    t.s.Run(0.5f);
    ASSERT_TRUE(t.s.Raised(FlagIds::CollectingQuest));
    ScreenServices::ButtonAt(screen.sceneObject(), "Window/OkButton").Press();
    EXPECT_EQ(t.s.meta->Currency(), 0);
    EXPECT_FALSE(t.Shown());
    // Runs to about 3.5 seconds, past the moment of payment, to show that closing the screen
    // stopped the sequence and did not merely hide it.
    t.s.Run(3.f);
    // The sequence went with the screen: the flag is down and the prize is still there to collect.
    EXPECT_FALSE(t.s.Raised(FlagIds::CollectingQuest));
    EXPECT_EQ(t.s.meta->Currency(), 0);
    EXPECT_TRUE(t.Quest().CanCollect());
}

TEST(QuestScreensTest, CollectSequenceFollowsItsTimeline) {
    QuestScreens t;
    t.s.PlayMatch(100, 10);  // the match that finishes the quest
    t.s.Silence();
    DailyQuestDisplayPanel& panel = t.Panel();
    engine::SceneObject& content = *panel.content;
    t.s.engine.Frame(kDt);  // the panel starts: the sequence begins
    // Taken after the frame in which the panel starts, so the times below count from the beginning
    // of the sequence.
    const double start = t.s.engine.time().time;
    // Runs frames until the given offset from `start`. Offsets are absolute, so calls must go in
    // rising order. The small tolerance absorbs rounding in the summed time, which could otherwise
    // cost an additional frame.
    auto at = [&](double seconds) {
        while (t.s.engine.time().time - start < seconds - 1e-9) t.s.engine.Frame(kDt);
    };
    EXPECT_TRUE(panel.collecting());
    EXPECT_TRUE(t.s.Raised(FlagIds::CollectingQuest));

    // Each event is checked two frames before and two frames after its due time, which allows for
    // frame steps while still pinning the moment. Here it is the victory sound at 1 second.
    at(1.0 - 2 * kDt);
    EXPECT_TRUE(t.s.Playing().empty());
    at(1.0 + 2 * kDt);
    EXPECT_EQ(t.s.Playing(), std::vector<std::string>{"ingame-victory"});
    // The prize is paid at 2.05 seconds and not at the start, so an interrupted sequence leaves it
    // uncollected.
    at(2.05 - 2 * kDt);
    EXPECT_EQ(t.s.meta->Currency(), 0);
    at(2.05 + 2 * kDt);
    EXPECT_EQ(t.s.meta->Currency(), 25);
    EXPECT_FLOAT_EQ(panel.progressFill->color().a, 0);  // blinked out
    EXPECT_EQ(content.localScale(), engine::Vec3(1, 1, 1));
    // A moment inside the shrinking phase: the content is smaller than full size but not yet gone,
    // and the flag is still up.
    at(3.3);
    EXPECT_LT(content.localScale().x, 1);
    EXPECT_GT(content.localScale().x, 0);
    EXPECT_TRUE(t.s.Raised(FlagIds::CollectingQuest));
    // The end of the sequence: the content has shrunk to nothing, the flag is lowered and the
    // collected mark takes its place.
    at(3.55 + 2 * kDt);
    EXPECT_EQ(content.localScale(), engine::Vec3(0, 0, 0));
    EXPECT_FALSE(t.s.Raised(FlagIds::CollectingQuest));
    EXPECT_FALSE(panel.collecting());
    EXPECT_TRUE(CollectedShown(panel));
    // Well past the end, to show that the prize is not paid a second time.
    at(6);
    EXPECT_EQ(t.s.meta->Currency(), 25);
}

TEST(QuestScreensTest, TwoPanelsCollectingAtOncePayThePrizeOnce) {
    QuestScreens t;
    t.s.PlayMatch(100, 10);
    // Both panels are placed before any frame runs, so they start together and each finds the
    // prize uncollected.
    DailyQuestDisplayPanel& a = t.Panel();
    DailyQuestDisplayPanel& b = t.Panel();
    // Four seconds cover the whole sequence, which ends at about 3.55.
    t.s.Run(4.f);
    EXPECT_EQ(t.s.meta->Currency(), 25);
    // The panel that did not pay still ends in the collected state, and the shared flag is down
    // once both are done.
    EXPECT_TRUE(CollectedShown(a));
    EXPECT_TRUE(CollectedShown(b));
    EXPECT_FALSE(t.s.Raised(FlagIds::CollectingQuest));
}

}  // namespace
