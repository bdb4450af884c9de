/*
 * Exercises an array with one selected option, moved by stepping or by setting its index. Every
 * real change stores the new index, then raises Deselected with the old option and Selected with
 * the new one; a move that lands on the same index raises nothing. Cycle and Clamp differ only in
 * what a step past either end does.
 */
#include "framework/utils/selectable_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Options = corvant::plinth::utils::SelectableArray<std::string>;
using Mode = Options::CycleMode;

// Records every selection change as "-old" / "+new".
struct Recorder {
    // The handlers capture this, so a Recorder must not be copied or moved, and the array must
    // raise no event after the Recorder is gone.
    explicit Recorder(Options& a) {
        a.Deselected.Add([this](const std::string& s) { log.push_back("-" + s); });
        a.Selected.Add([this](const std::string& s) { log.push_back("+" + s); });
    }
    std::vector<std::string> log;
};

TEST(SelectableArrayTest, CycleWrapsAroundBothEnds) {
    Options a({"a", "b", "c"}, 0, Mode::Cycle);
    Recorder r(a);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        a.AdvanceIndex();
        seen.push_back(a.SelectionIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    // Stepping back from index 0 wraps to the last option, 2.
    a.ReturnIndex();
    EXPECT_EQ(a.SelectionIndex(), 2);
    EXPECT_EQ(a.Selection(), "c");
    EXPECT_EQ(r.log, (std::vector<std::string>{"-a", "+b", "-b", "+c", "-c", "+a", "-a", "+c"}));
}

TEST(SelectableArrayTest, ClampStopsAtTheEndsWithoutEvents) {
    Options a({"a", "b", "c"}, 1, Mode::Clamp);
    Recorder r(a);
    a.AdvanceIndex();
    a.AdvanceIndex();  // stays on 2
    EXPECT_EQ(a.SelectionIndex(), 2);
    // Only the step from 1 to 2 is logged; the second advance was held at the end.
    EXPECT_EQ(r.log, (std::vector<std::string>{"-b", "+c"}));
    r.log.clear();
    a.ReturnIndex();
    a.ReturnIndex();
    a.ReturnIndex();  // stays on 0
    EXPECT_EQ(a.SelectionIndex(), 0);
    EXPECT_EQ(r.log, (std::vector<std::string>{"-c", "+b", "-b", "+a"}));
}

TEST(SelectableArrayTest, SettingTheIndexStoresItBeforeTellingListeners) {
    Options a({"a", "b", "c"}, 0, Mode::Cycle);
    std::vector<int> indexSeen;
    a.Deselected.Add([&](const std::string&) { indexSeen.push_back(a.SelectionIndex()); });
    a.Selected.Add([&](const std::string&) { indexSeen.push_back(a.SelectionIndex()); });
    a.SetSelectionIndex(2);
    a.SetSelectionIndex(2);  // same value: nothing
    // Both handlers read 2, so even Deselected, which passes the old option, runs after the index
    // has changed. Two entries also show that setting 2 again told nobody.
    EXPECT_EQ(indexSeen, (std::vector<int>{2, 2}));
    EXPECT_EQ(a[1], "b");
    EXPECT_EQ(a.Length(), 3);
    // begin and end come from two separate calls, so both must refer to the same underlying
    // container.
    EXPECT_EQ(std::vector<std::string>(a.AsEnumerable().begin(), a.AsEnumerable().end()),
              (std::vector<std::string>{"a", "b", "c"}));
}

// With one option, wrapping and clamping both lead back to index 0, which counts as no change.
TEST(SelectableArrayTest, SingleOptionNeverMoves) {
    for (Mode mode : {Mode::Cycle, Mode::Clamp}) {
        Options a({"only"}, 0, mode);
        Recorder r(a);
        a.AdvanceIndex();
        a.ReturnIndex();
        EXPECT_EQ(a.SelectionIndex(), 0);
        EXPECT_TRUE(r.log.empty());
    }
}

TEST(SelectableArrayTest, IndicesOutsideTheOptionsAreRefused) {
    // An empty array has no valid index, not even 0, so a constructed array holds at least one
    // option.
    EXPECT_THROW(Options({}, 0, Mode::Cycle), engine::OutOfRangeError);
    EXPECT_THROW(Options({"a", "b"}, 2, Mode::Cycle), engine::OutOfRangeError);
    EXPECT_THROW(Options({"a", "b"}, -1, Mode::Clamp), engine::OutOfRangeError);
    Options a({"a", "b"}, 0, Mode::Cycle);
    EXPECT_THROW(a.SetSelectionIndex(5), engine::OutOfRangeError);
    EXPECT_THROW((void)a[-1], engine::OutOfRangeError);
    // The refused index 5 left the earlier selection in place.
    EXPECT_EQ(a.SelectionIndex(), 0);
}

}  // namespace
