/*
 * Checks the timed helpers that run callbacks on a host component, recording values or times while
 * the engine is stepped in quarter seconds.
 */
#include "framework/utils/extensions/routine_extensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

using corvant::plinth::utils::extensions::RoutineExtensions;

class RoutineExtensionsTest : public ::testing::Test {
  protected:
    // The small margin keeps a rounding error in the summed time from adding a frame.
    void Until(float t) {
        while (engine.time().time + 1e-6 < t) engine.Frame(0.25f);
    }
    engine::Engine engine;
    // Uses engine in its initializer, so it must be declared after it.
    engine::Component* host = engine.CreateObject("Host")->AddComponent<engine::Component>();
};

TEST_F(RoutineExtensionsTest, LerpGivesStartAtOnceThenRisingValuesAndEndExactlyOnce) {
    std::vector<float> values;
    int done = 0;
    RoutineExtensions::LerpOverTime(
        *host, [&](float v) { values.push_back(v); }, 1.f, 0.f, 10.f,
        [&] {
            ++done;
            EXPECT_EQ(values.back(), 10.f);  // the callback comes after the last value
        });
    // No frame has run yet: the start value is delivered inside the call itself.
    ASSERT_EQ(values, std::vector<float>{0.f});
    Until(2.f);
    EXPECT_EQ(done, 1);
    // Four quarter-second frames cover the 1 s, 2.5 apart. The run goes on to 2 s to show that
    // nothing follows the end value.
    EXPECT_EQ(values, (std::vector<float>{0.f, 2.5f, 5.f, 7.5f, 10.f}));
}

TEST_F(RoutineExtensionsTest, RepeatedCallsComeAtDelayThenEveryPeriodUntilTheHostIsSwitchedOff) {
    std::vector<double> at;
    RoutineExtensions::WaitThenDoRepeated(*host, 1.f, 2.f,
                                          [&] { at.push_back(engine.time().time); });
    Until(6.f);
    // First after the delay of 1 s, then 2 s apart.
    EXPECT_EQ(at, (std::vector<double>{1.0, 3.0, 5.0}));
    host->sceneObject().SetActive(false);
    Until(10.f);
    host->sceneObject().SetActive(true);  // a routine that ended stays ended
    Until(12.f);
    EXPECT_EQ(at.size(), 3u);

    int waited = 0;
    bool ready = false;
    RoutineExtensions::WaitUntilThenDo(
        *host, [&] { return ready; }, [&] { ++waited; });
    Until(13.f);
    ready = true;
    Until(14.f);
    EXPECT_EQ(waited, 1);
}

}  // namespace
