/*
 * Checks a stopwatch that reads the engine's game time, and a counter token used to notice
 * changes. The clock moves in quarter seconds, and only when a test steps it.
 */
#include "framework/utils/stop_watch.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "framework/utils/time_token.h"

namespace {

using corvant::plinth::utils::StopWatch;
using corvant::plinth::utils::TimeToken;

class StopWatchTest : public ::testing::Test {
  protected:
    void Until(float t) {
        while (engine.time().time + 1e-6 < t) engine.Frame(0.25f);
    }
    engine::Engine engine;
};

TEST_F(StopWatchTest, MeasuresGameTimeThroughPauseStopAndReset) {
    // Starting at 2 s rather than 0 shows that elapsed time counts from the watch's own start.
    Until(2);
    StopWatch paused = StopWatch::CreateAndStart();
    StopWatch stopped = StopWatch::CreateAndStart();
    Until(3);
    paused.Pause();
    EXPECT_FALSE(paused.IsPlaying());
    Until(5);
    stopped.Stop();
    Until(10);
    // One watch ran from 2 to 3 and the other from 2 to 5; the wait until 10 adds nothing to
    // either.
    EXPECT_FLOAT_EQ(paused.Elapsed(), 1.f);
    EXPECT_FLOAT_EQ(stopped.Elapsed(), 3.f);
    EXPECT_FLOAT_EQ(stopped.LastTime(), 3.f);

    paused.Start();  // resumes on top of the stored second
    Until(11);
    EXPECT_FLOAT_EQ(paused.Elapsed(), 2.f);
    EXPECT_FLOAT_EQ(paused.CurrentElapsed(), 1.f);
    // Two elapsed seconds out of 4 give 0.5; out of 1 they give 2, which the clamped form cuts to
    // 1.
    EXPECT_FLOAT_EQ(paused.LerpValFor(4.f), 0.5f);
    EXPECT_FLOAT_EQ(paused.LerpValFor(1.f), 1.f);
    EXPECT_FLOAT_EQ(paused.LerpValForUnclamped(1.f), 2.f);

    // Reset keeps the old total as LastTime and goes on running from zero.
    paused.Reset();
    EXPECT_TRUE(paused.IsPlaying());
    EXPECT_FLOAT_EQ(paused.LastTime(), 2.f);
    Until(12);
    EXPECT_FLOAT_EQ(paused.Elapsed(), 1.f);
}

TEST(TimeTokenTest, MatchesUntilTheOtherAdvances) {
    TimeToken source, seen;
    EXPECT_TRUE(seen.Matches(source));
    source.Advance();
    EXPECT_FALSE(seen.Matches(source));
    seen.UpdateToMatch(source);
    EXPECT_TRUE(seen.Matches(source));
    EXPECT_EQ(seen.Value(), 1u);
}

}  // namespace
