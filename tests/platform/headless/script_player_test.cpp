/*
 * Checks the scripted player from two sides: the parser's complaints about bad scripts, and a good
 * script played against a running engine. The second test attaches a probe component that records
 * the input it sees in each update, hands the script to the player and steps frames until the
 * script asks to quit. What the probe gathered, the clock and the player's list of problems are
 * then compared with the script's numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "platform/headless/script_player.h"

using namespace engine;
using namespace platform::headless;

namespace {

// Watches the input a component would see, frame by frame.
class InputProbe : public Component {
  public:
    void Update() override {
        // Touch 0 is read only while a touch exists, so lastTouch keeps the position of the
        // release after the stroke is over and can be checked at the end.
        if (Input::touchCount() > 0) {
            const Touch t = Input::GetTouch(0);
            phases.push_back(static_cast<int>(t.phase));
            lastTouch = t.position;
        }
        if (Input::GetKey(KeyCode::LeftArrow)) ++leftHeldFrames;
        // One entry per update, idle frames included, so counting a value in this list counts the
        // frames that showed it.
        horizontal.push_back(Input::GetAxisRaw("Horizontal"));
    }
    std::vector<int> phases;
    Vec2 lastTouch;
    int leftHeldFrames = 0;
    std::vector<float> horizontal;
};

TEST(SimScriptTest, MistakesNameTheEventAndWhatIsWrong) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The first two rows cover both ways to break the one-action rule, none and two, and expect
    // the same message.
    const Case cases[] = {
        {R"({"events": [{"frame": 3}]})", "s.json: at /events/0: expected exactly one of"},
        {R"({"events": [{"frame": 3, "swipe": "up", "quit": true}]})",
         "at /events/0: expected exactly one of"},
        {R"({"events": [{"frame": 0, "quit": true}]})", "at /events/0/frame: frames count from 1"},
        {R"({"events": [{"frame": 2, "swipe": "sideways"}]})",
         "at /events/0/swipe: expected left, right, up or down"},
        {R"({"events": [{"frame": 2, "key": "Hyper"}]})",
         "at /events/0/key: no key named \"Hyper\""},
        {R"({"events": [{"frame": 2, "clock": "noon"}]})",
         "at /events/0/clock: expected a local time"},
        {R"({"events": [{"frame": 2, "quit": true, "jump": 1}]})",
         "at /events/0/jump: unknown field 'jump'"},
        {R"({"input": "gamepad", "events": []})", "at /input: expected \"touch\" or \"keyboard\""},
    };
    for (const Case& c : cases) {
        try {
            SimScript::Parse(c.json, "s.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const AssetError& e) {
            // A substring search, because most rows leave out the file name that precedes the
            // location; the first row alone pins that prefix.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptPlayerTest, PlaysSwipesKeysAndClockJumpsThroughTheInputSystem) {
    Engine engine;
    // One minute before midnight, so the scripted 90 seconds must also carry into the next day:
    // 23:59:00 becomes 00:00:30 on 2 March.
    FakeClock clock(DateTime(2026, 3, 1, 23, 59, 0));
    auto* probe = engine.CreateObject("Probe")->AddComponent<InputProbe>();
    auto& player = engine.GetSystem<platform::headless::ScriptPlayer>();
    player.Play(engine,
                SimScript::Parse(R"({"events": [
                    {"frame": 2, "swipe": "right", "from": [100, 500]},
                    {"frame": 20, "key": "LeftArrow", "hold": 3},
                    {"frame": 30, "clockAdvance": 90},
                    {"frame": 31, "click": "Nothing"},
                    {"frame": 40, "quit": true}]})",
                                 "s.json"),
                &clock);
    EXPECT_TRUE(engine.GetSystem<InputSystem>().touchSupported());
    int frames = 0;
    // The cap turns a script that never quits into a failed frame count below instead of an
    // endless loop.
    while (!player.quitRequested() && frames < 100) {
        engine.Frame(1.f / 60);
        ++frames;
    }
    // Script frames count from 1, so a quit at frame 40 shows after the fortieth call of Frame.
    EXPECT_EQ(frames, 40);
    // A began, moves, then the release: a real stroke that ends to the right of where it began.
    ASSERT_GE(probe->phases.size(), static_cast<size_t>(ScriptPlayer::kSwipeSteps + 2));
    EXPECT_EQ(probe->phases.front(), static_cast<int>(TouchPhase::Began));
    EXPECT_EQ(probe->phases.back(), static_cast<int>(TouchPhase::Ended));
    EXPECT_FLOAT_EQ(probe->lastTouch.x,
                    100 + ScriptPlayer::kSwipeStepPixels * ScriptPlayer::kSwipeSteps);
    EXPECT_EQ(probe->leftHeldFrames, 3);
    EXPECT_EQ(std::count(probe->horizontal.begin(), probe->horizontal.end(), -1.f), 3);
    EXPECT_EQ(clock.Now(), DateTime(2026, 3, 2, 0, 0, 30));
    // The click on a missing object must leave one problem and not stop the script, which still
    // reached its quit; the size is asserted first because the next line indexes the list.
    ASSERT_EQ(player.problems().size(), 1u);
    EXPECT_NE(player.problems()[0].find("no UI object named \"Nothing\""), std::string::npos);
}

}  // namespace
