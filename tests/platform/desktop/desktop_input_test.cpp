/*
 * Calls DesktopInput's handlers directly, with no window open, and reads the outcome from the
 * engine's InputSystem. The tests step the engine with InputFixture::Frame between feeding input
 * and reading it, since key and button presses are reported per frame. Positions go in with y
 * counted from the top and come out counted from the bottom. The last constructor argument chooses
 * touch mode, in which fingers rather than the mouse drive the pointer.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "platform/desktop/desktop_input.h"

using namespace engine;
using namespace platform::desktop;

namespace {

// Width and height differ so that a flip by the wrong one shows: y 100 must become 400 - 100 =
// 300, not 100.
constexpr Vec2Int kScreen{200, 400};

struct InputFixture {
    Engine engine;
    // Members are initialised in the order they are declared, so `engine` has to stay above this
    // reference.
    InputSystem& input = engine.GetSystem<InputSystem>();
    void Frame() { engine.Frame(1.f / 60); }
};

TEST(DesktopInputTest, SdlKeysBecomeEngineKeys) {
    // Covers both ends of the letter, digit and function key runs, with F13 just past the last.
    // Keypad Enter shares Return, and keys without a counterpart give None.
    const struct {
        int32_t sdl;
        KeyCode key;
    } cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_w, KeyCode::W},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_CAPSLOCK, KeyCode::None},
        {SDLK_F13, KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::desktop::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST(DesktopInputTest, KeysDriveTheAxesAndRepeatsAreNotNewPresses) {
    InputFixture f;
    platform::desktop::DesktopInput in(f.input, kScreen, false);
    in.OnKey(SDLK_d, true, false);
    f.Frame();
    EXPECT_TRUE(f.input.GetKeyDown(KeyCode::D));
    EXPECT_EQ(f.input.GetAxisRaw("Horizontal"), 1.f);
    in.OnKey(SDLK_d, true, true);  // the keyboard's auto-repeat
    f.Frame();
    // The press was new for one frame only. The repeat does not renew it, yet the key still counts
    // as held.
    EXPECT_FALSE(f.input.GetKeyDown(KeyCode::D));
    EXPECT_TRUE(f.input.GetKey(KeyCode::D));
    in.OnKey(SDLK_d, false, false);
    f.Frame();
    EXPECT_TRUE(f.input.GetKeyUp(KeyCode::D));
    EXPECT_EQ(f.input.GetAxisRaw("Horizontal"), 0.f);
}

TEST(DesktopInputTest, MousePositionsAreFlippedToALowerLeftOrigin) {
    InputFixture f;
    platform::desktop::DesktopInput in(f.input, kScreen, false);
    EXPECT_FALSE(f.input.touchSupported());
    in.OnMouseButton(SDL_BUTTON_LEFT, true, {30, 100});
    // SDL numbers the right button 3, but the engine expects it as 1, next to the left button's 0.
    in.OnMouseButton(SDL_BUTTON_RIGHT, true, {30, 100});
    f.Frame();
    EXPECT_TRUE(f.input.GetMouseButtonDown(0));
    EXPECT_TRUE(f.input.GetMouseButtonDown(1));
    EXPECT_EQ(f.input.mousePosition(), Vec2(30, 300));
    in.OnMouseMove({50, 390});
    f.Frame();
    EXPECT_EQ(f.input.mousePosition(), Vec2(50, 10));
}

TEST(DesktopInputTest, FingersGetSmallNumbersThatAreFreedWhenLifted) {
    InputFixture f;
    platform::desktop::DesktopInput in(f.input, kScreen, true);
    EXPECT_TRUE(f.input.touchSupported());
    // The first id does not fit in 32 bits and the second is negative, so neither can serve as a
    // finger number directly.
    const int64_t a = 0x7fff'0000'0001, b = -1;  // SDL ids can be anything
    // The second argument is the kind of event: 0 for a press, 1 for a move, 2 for a lift.
    in.OnFinger(a, 0, {10, 390});
    in.OnFinger(b, 0, {20, 200});
    in.OnFinger(99, 1, {0, 0});  // a move of a finger never seen pressing is dropped
    f.Frame();
    ASSERT_EQ(f.input.touchCount(), 2);
    EXPECT_EQ(f.input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(f.input.GetTouch(0).position, Vec2(10, 10));
    EXPECT_EQ(f.input.GetTouch(1).fingerId, 1);

    in.OnFinger(a, 2, {10, 390});
    // Two frames pass so that the lifted touch has left the list before the next press.
    f.Frame();
    f.Frame();
    in.OnFinger(a + 1, 0, {60, 300});  // a new finger takes the freed number
    f.Frame();
    ASSERT_EQ(f.input.touchCount(), 2);
    bool reused = false;
    // The order of the touches is not assumed, so each is searched for number 0 at the new
    // finger's place.
    for (int i = 0; i < f.input.touchCount(); ++i)
        reused |=
            f.input.GetTouch(i).fingerId == 0 && f.input.GetTouch(i).position == Vec2(60, 100);
    EXPECT_TRUE(reused);
}

TEST(DesktopInputTest, TouchModeLeavesTheRealMouseOutAndTheFingerDrivesIt) {
    InputFixture f;
    platform::desktop::DesktopInput in(f.input, kScreen, true);
    // If this press counted, the position below would be (100, 300).
    in.OnMouseButton(SDL_BUTTON_LEFT, true, {100, 100});
    in.OnFinger(5, 0, {40, 380});
    f.Frame();
    EXPECT_TRUE(f.input.GetMouseButtonDown(0));
    EXPECT_EQ(f.input.mousePosition(), Vec2(40, 20));  // the finger's, not the mouse's
}

TEST(DesktopInputTest, FocusLossReleasesEverythingAndReports) {
    InputFixture f;
    platform::desktop::DesktopInput in(f.input, kScreen, true);
    int pauses = 0, resumes = 0;
    in.onPause = [&](bool p) { (p ? pauses : resumes)++; };
    in.OnKey(SDLK_UP, true, false);
    in.OnFinger(7, 0, {10, 10});
    f.Frame();
    in.OnPause(true);
    f.Frame();
    EXPECT_FALSE(f.input.GetKey(KeyCode::UpArrow));
    // Either outcome is accepted: the touch has already gone, or it is still listed as canceled.
    EXPECT_TRUE(f.input.touchCount() == 0 || f.input.GetTouch(0).phase == TouchPhase::Canceled);
    in.OnPause(false);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    // The finger held before the pause is gone: its next move is not a touch.
    in.OnFinger(7, 1, {20, 20});
    f.Frame();
    f.Frame();
    EXPECT_EQ(f.input.touchCount(), 0);
}

TEST(DesktopInputTest, ResizesChangeTheFlipAndAreReported) {
    InputFixture f;
    platform::desktop::DesktopInput in(f.input, kScreen, false);
    Vec2Int reported;
    in.onResize = [&](Vec2Int s) { reported = s; };
    in.OnResize({300, 600});
    // The callback runs inside OnResize, so no frame is needed before this check.
    EXPECT_EQ(reported, Vec2Int(300, 600));
    in.OnMouseMove({10, 100});
    f.Frame();
    // The new height is used: 600 - 100 = 500, where the old one would give 300.
    EXPECT_EQ(f.input.mousePosition(), Vec2(10, 500));
}

}  // namespace
