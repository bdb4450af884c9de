/*
 * Drives timed routines by stepping an engine through frames of fixed length and counting what
 * their callbacks do. A routine belongs to a host component and ends with it, and its waits
 * advance with scaled game time. The fixture supplies one engine and one host, and Step stands for
 * the passing of time, so expected counts follow from frames times frame length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutinesTest : public ::testing::Test {
  protected:
    void Step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    Engine engine;
    // Must stay declared after the engine, because members are initialised in order of declaration
    // and this one uses it.
    Host* host = engine.CreateObject("Host")->AddComponent<Host>();
};

TEST_F(RoutinesTest, WaitThenDoRunsOnceAfterItsGameTime) {
    int calls = 0;
    engine.routines().WaitThenDo(*host, 0.5f, [&] { ++calls; });
    // Four frames of 0.1 s reach only 0.4 s of the 0.5 s wait; the fifth completes it.
    Step(4);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    Step(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutinesTest, ScaledTimeDrivesTheWait) {
    int calls = 0;
    engine.routines().WaitThenDo(*host, 0.5f, [&] { ++calls; });
    engine.time().timeScale = 0;
    // Two seconds of frames pass at scale 0 and add nothing to the wait, which then still needs
    // its full five frames.
    Step(20);
    EXPECT_EQ(calls, 0);
    engine.time().timeScale = 1;
    Step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutinesTest, RoutinesEndWhenTheirHostIsSwitchedOffOrDestroyedFirst) {
    int calls = 0;
    engine.routines().WaitThenDo(*host, 0.2f, [&] { ++calls; });
    host->sceneObject().SetActive(false);
    host->sceneObject().SetActive(true);  // switched back on: the routine stays ended
    Step(5);
    EXPECT_EQ(calls, 0);

    engine.routines().WaitThenDo(*host, 0.2f, [&] { ++calls; });
    engine.Destroy(&host->sceneObject());
    Step(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(RoutinesTest, RepeatedActionRunsAtDelayThenEveryPeriodUntilStopped) {
    std::vector<float> times;
    auto h = engine.routines().WaitThenDoRepeated(*host, 1, 2,
                                                  [&] { times.push_back(engine.time().time); });
    // With a delay of 1 and a period of 2 the calls fall at 1, 3 and 5 s; the next, at 7 s, would
    // come in the thirty frames after Stop.
    Step(60);  // 6 s
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 1, 1e-4);
    EXPECT_NEAR(times[1], 3, 1e-4);
    EXPECT_NEAR(times[2], 5, 1e-4);
    engine.routines().Stop(h);
    Step(30);
    EXPECT_EQ(times.size(), 3u);
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST_F(RoutinesTest, LerpGivesStartAtOnceAndExactlyEndOnceThenTheCallback) {
    std::vector<float> values;
    int done = 0;
    engine.routines().LerpOverTime(
        *host, [&](float v) { values.push_back(v); }, 1, 0, 10, [&] { ++done; });
    // The start value arrives inside the call itself, before a frame has run.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 0);
    Step(15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(values.back(), 10);
    // The frames go on for half a second past the end, yet the end value must not be repeated.
    EXPECT_EQ(std::count(values.begin(), values.end(), 10.f), 1);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);

    values.clear();
    // With a duration of zero the start value 3 is skipped and only the end value 4 is given,
    // again inside the call.
    engine.routines().LerpOverTime(
        *host, [&](float v) { values.push_back(v); }, 0, 3, 4);
    EXPECT_EQ(values, (std::vector<float>{4}));
}

// Starts its routines from inside a frame, as game code does.
class StartsInUpdate : public Component {
  public:
    Function<void(Component&)> start;
    void Update() override {
        if (start) {
            start(*this);
            // Emptied after the call so that later frames do not start the routines again.
            start.Reset();
        }
    }
};

TEST_F(RoutinesTest, WaitUntilChecksOncePerFrameFromTheFrameOfTheCallOrTheNext) {
    int checksNow = 0, checksLater = 0, done = 0;
    bool ready = false;
    auto* starter = engine.CreateObject("Starter")->AddComponent<StartsInUpdate>();
    starter->start = [&](Component& me) {
        engine.routines().WaitUntilThenDo(
            me,
            [&] {
                ++checksNow;
                return ready;
            },
            [&] { ++done; });
        engine.routines().WaitUntilThenDo(
            me,
            [&] {
                ++checksLater;
                return ready;
            },
            [&] { ++done; }, true);
    };
    Step(1);
    // The first routine checks in the frame of the call; the one started with true waits for the
    // next, so after three frames they stand at 3 and 2.
    EXPECT_EQ(checksNow, 1);
    EXPECT_EQ(checksLater, 0);
    Step(2);
    EXPECT_EQ(checksNow, 3);
    EXPECT_EQ(checksLater, 2);
    ready = true;
    Step(3);
    EXPECT_EQ(done, 2);
    // One more check saw ready and ended the routine; the other two frames added none.
    EXPECT_EQ(checksNow, 4);
}

TEST_F(RoutinesTest, StoppingFromInsideItsOwnCallbackIsSafe) {
    // Declared ahead of the call so that the callback can capture it by reference; it is assigned
    // before the first frame runs the callback.
    RoutineHandle h;
    int calls = 0;
    h = engine.routines().WaitThenDoRepeated(*host, 0.1f, 0.1f, [&] {
        ++calls;
        engine.routines().Stop(h);
        // A new routine may take the freed slot while the old callback still runs.
        engine.routines().WaitThenDo(*host, 0.1f, [&] { calls += 10; });
    });
    Step(5);
    // One call from the repeated routine plus 10 from the single routine it started.
    EXPECT_EQ(calls, 11);
}

TEST_F(RoutinesTest, DelayedDestroyRemovesTheObject) {
    Ref<SceneObject> obj(engine.CreateObject("Doomed"));
    engine.Destroy(obj.Get(), 0.3f);
    // After two frames 0.2 s of the 0.3 s delay have passed; after four, 0.4 s.
    Step(2);
    EXPECT_TRUE(obj);
    Step(2);
    EXPECT_FALSE(obj);
}

}  // namespace
