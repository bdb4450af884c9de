/*
 * Checks how key, mouse, touch and focus input becomes state that can be queried once per frame.
 * What is fed between frames takes effect when the next engine frame begins, so the tests feed,
 * run a frame and then query. One fixture engine serves a whole test, while the axis table builds
 * a new engine per row so that held keys do not carry over.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
  protected:
    InputSystem& input() { return engine.GetSystem<InputSystem>(); }
    void Frame() { engine.Frame(1.f / 60); }
    Engine engine;
};

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    input().FeedKey(KeyCode::Space, true);
    EXPECT_FALSE(input().GetKey(KeyCode::Space));  // applied at the next frame's start
    Frame();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input().GetKey(KeyCode::Space));
    input().FeedKey(KeyCode::Space, true);  // key repeat is not a new press
    Frame();
    EXPECT_FALSE(input().GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input().GetKey(KeyCode::Space));
    input().FeedKey(KeyCode::Space, false);
    Frame();
    EXPECT_TRUE(input().GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input().GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(input().GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesIsNotLost) {
    input().FeedKey(KeyCode::P, true);
    input().FeedKey(KeyCode::P, false);
    input().FeedMouseButton(0, true);
    input().FeedMouseButton(0, false);
    // Both edges were fed before this frame. It shows only the press, and the release waits for
    // the next one, so code that polls once per frame sees both.
    Frame();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::P));
    // Reads as held although the release has already been fed.
    EXPECT_TRUE(input().GetKey(KeyCode::P));
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_FALSE(input().GetMouseButtonUp(0));
    Frame();
    EXPECT_TRUE(input().GetKeyUp(KeyCode::P));
    EXPECT_FALSE(input().GetKey(KeyCode::P));
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    EXPECT_FALSE(input().GetMouseButton(0));
}

TEST_F(InputTest, RawAxesFromArrowsAndWasd) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::W, KeyCode::D}, 1, 1},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::LeftArrow, KeyCode::D}, 0, 0},  // opposite keys cancel
        {{KeyCode::UpArrow, KeyCode::W}, 0, 1},    // both keys of one side count once
    };
    for (const Case& c : cases) {
        Engine e;
        auto& in = e.GetSystem<InputSystem>();
        for (KeyCode k : c.keys) in.FeedKey(k, true);
        e.Frame(1.f / 60);
        EXPECT_EQ(in.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(in.GetAxisRaw("Vertical"), c.vertical);
        // The static call names no engine. It must answer for the one that just ran a frame,
        // although the fixture's engine is alive too.
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
    }
    try {
        // An unknown axis name throws instead of reading as 0, and the message repeats the name.
        input().GetAxisRaw("Jump");
        FAIL();
    } catch (const KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "input axis 'Jump' is not set up");
    }
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndDrivesTheMouse) {
    // 3 is the finger's id. GetTouch takes a position in the list of current touches, so this
    // finger is found at 0.
    input().FeedTouch(3, TouchPhase::Began, {100, 200});
    Frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().GetTouch(0).fingerId, 3);
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    EXPECT_EQ(input().mousePosition(), (Vec2{100, 200}));
    // Nothing is fed for this frame: the finger stays in the list and its phase falls from Began
    // to Stationary.
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Stationary);
    input().FeedTouch(3, TouchPhase::Moved, {110, 200});
    input().FeedTouch(3, TouchPhase::Moved, {130, 190});
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    // Two moves in one frame merge. The delta runs from the last frame's position to the newest
    // one, (130, 190) - (100, 200) = (30, -10), not from the move before.
    EXPECT_EQ(input().GetTouch(0).deltaPosition, (Vec2{30, -10}));
    EXPECT_EQ(input().mousePosition(), (Vec2{130, 190}));
    EXPECT_TRUE(input().GetMouseButton(0));
    input().FeedTouch(3, TouchPhase::Ended, {130, 190});
    Frame();
    // An ended touch stays listed for the one frame that reports Ended. After that the list is
    // empty, and asking for index 0 throws.
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input().GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_THROW(input().GetTouch(0), OutOfRangeError);
}

TEST_F(InputTest, QuickTapBeginsInOneFrameAndEndsInTheNext) {
    input().FeedTouch(0, TouchPhase::Began, {5, 5});
    input().FeedTouch(0, TouchPhase::Ended, {6, 5});
    Frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    // The end is held back to the next frame, but its position is not: the Began frame already
    // reads (6, 5).
    EXPECT_EQ(input().GetTouch(0).position, (Vec2{6, 5}));
    Frame();
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, SecondFingerKeepsItsOwnStateAndOnlyTheFirstDrivesTheMouse) {
    input().FeedTouch(1, TouchPhase::Began, {10, 10});
    Frame();
    input().FeedTouch(2, TouchPhase::Began, {50, 50});
    input().FeedTouch(1, TouchPhase::Ended, {10, 10});
    Frame();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input().GetTouch(1).phase, TouchPhase::Began);
    // Finger 1 began first and holds the mouse even in the frame where it ends, so finger 2
    // starting at (50, 50) does not move it.
    EXPECT_EQ(input().mousePosition(), (Vec2{10, 10}));
    Frame();
    ASSERT_EQ(input().touchCount(), 1);
    // Finger 2 has moved from index 1 to 0, so code that follows a finger across frames must go by
    // fingerId.
    EXPECT_EQ(input().GetTouch(0).fingerId, 2);
    // Finger 2 is still down but does not take the mouse over when finger 1 lifts.
    EXPECT_FALSE(input().GetMouseButton(0));
}

TEST_F(InputTest, LosingFocusReleasesKeysButtonsAndCancelsTouches) {
    input().FeedKey(KeyCode::W, true);
    input().FeedMouseButton(1, true);
    input().FeedTouch(0, TouchPhase::Began, {1, 1});
    Frame();
    // The second frame takes the inputs past their press frame, so they are plainly held when
    // focus goes.
    Frame();
    // Acts at the next frame like a release of whatever is held, except that a touch reports
    // Canceled, not Ended.
    input().FeedFocusLost();
    Frame();
    EXPECT_TRUE(input().GetKeyUp(KeyCode::W));
    EXPECT_TRUE(input().GetMouseButtonUp(1));
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input().GetAxisRaw("Vertical"), 0.f);
    EXPECT_FALSE(input().anyKey());
}

TEST(KeyCodeTest, NamesRoundTrip) {
    for (auto k : {KeyCode::A, KeyCode::Z, KeyCode::Alpha5, KeyCode::LeftArrow, KeyCode::Escape,
                   KeyCode::F12})
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k);
    EXPECT_EQ(KeyCodeName(KeyCode::P), "P");
    // An unknown name gives None and does not throw.
    EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
}

}  // namespace
