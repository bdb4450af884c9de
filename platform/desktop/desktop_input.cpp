/*
 * Turns window events into calls on the engine's InputSystem, translating codes, positions and
 * finger ids on the way. Keys are offered to the onKey callback before the engine; mouse and
 * finger events go straight to the engine. Positions are flipped with size_, which OnResize keeps
 * current. OnFinger claims and frees entries of the finger table, and OnPause frees them together
 * when it tells the engine that focus is lost.
 */
#include "platform/desktop/desktop_input.h"

#include <SDL.h>

#include "engine/input/input_system.h"

namespace platform::desktop {

engine::KeyCode KeyFromSdl(int32_t k) {
    // Letters, digits and F1 to F12 map by offset, so the engine's codes in each group must stay
    // consecutive and in the same order. SDLK_c is 2 past SDLK_a and becomes A + 2.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_LEFT:
            return engine::KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return engine::KeyCode::RightArrow;
        case SDLK_UP:
            return engine::KeyCode::UpArrow;
        case SDLK_DOWN:
            return engine::KeyCode::DownArrow;
        case SDLK_SPACE:
            return engine::KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return engine::KeyCode::Return;
        case SDLK_ESCAPE:
            return engine::KeyCode::Escape;
        case SDLK_BACKSPACE:
            return engine::KeyCode::Backspace;
        case SDLK_TAB:
            return engine::KeyCode::Tab;
        case SDLK_LSHIFT:
            return engine::KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return engine::KeyCode::RightShift;
        case SDLK_LCTRL:
            return engine::KeyCode::LeftControl;
        case SDLK_RCTRL:
            return engine::KeyCode::RightControl;
        case SDLK_LALT:
            return engine::KeyCode::LeftAlt;
        case SDLK_RALT:
            return engine::KeyCode::RightAlt;
        default:
            return engine::KeyCode::None;
    }
}

DesktopInput::DesktopInput(engine::InputSystem& input, engine::Vec2Int drawableSize, bool touchMode)
    : input_(input), size_(drawableSize), touchMode_(touchMode) {
    input_.SetTouchSupported(touchMode);
}

void DesktopInput::OnKey(int32_t sdlKeycode, bool down, bool repeat) {
    // Held keys repeat in SDL; the engine sees one press and one release.
    if (repeat) return;
    const engine::KeyCode key = KeyFromSdl(sdlKeycode);
    if (key == engine::KeyCode::None) return;
    // Asked before feedEngine is tested, so the callback still gets keys, releases included, while
    // the engine is not fed.
    if (onKey && onKey(key, down)) return;
    if (feedEngine) input_.FeedKey(key, down);
}

void DesktopInput::OnMouseButton(int button, bool down, engine::Vec2 pixel) {
    if (touchMode_ || !feedEngine) return;
    // SDL numbers buttons 1 left, 2 middle, 3 right; the engine 0 primary, 1 secondary, 2 middle.
    int engineButton = -1;
    if (button == SDL_BUTTON_LEFT) engineButton = 0;
    if (button == SDL_BUTTON_RIGHT) engineButton = 1;
    if (button == SDL_BUTTON_MIDDLE) engineButton = 2;
    if (engineButton < 0) return;
    // The position goes first, so the engine has the pointer's current place when the button
    // changes.
    input_.FeedMousePosition(ToEngine(pixel));
    input_.FeedMouseButton(engineButton, down);
}

void DesktopInput::OnMouseMove(engine::Vec2 pixel) {
    if (!touchMode_ && feedEngine) input_.FeedMousePosition(ToEngine(pixel));
}

int DesktopInput::FingerSlot(int64_t sdlFinger, bool claim) {
    // Looks for a known finger before claiming, so a repeated press keeps its number. The used
    // test matters because a freed entry keeps its old sdlId.
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].used && fingers_[i].sdlId == sdlFinger) return static_cast<int>(i);
    if (!claim) return -1;
    // The lowest free number wins: with 0 and 1 down, lifting 0 gives the next new finger 0 while
    // the other stays 1.
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {sdlFinger, true};
            return static_cast<int>(i);
        }
    return -1;
}

void DesktopInput::OnFinger(int64_t fingerId, int phase, engine::Vec2 pixel) {
    if (!feedEngine) return;
    // Only phase 0, a press, may claim a number; phase 1 keeps the default Moved below.
    const int slot = FingerSlot(fingerId, phase == 0);
    if (slot < 0) return;  // an eleventh finger, or one whose press was never seen
    engine::TouchPhase p = engine::TouchPhase::Moved;
    if (phase == 0) p = engine::TouchPhase::Began;
    if (phase == 2) p = engine::TouchPhase::Ended;
    if (phase == 3) p = engine::TouchPhase::Canceled;
    input_.FeedTouch(slot, p, ToEngine(pixel));
    if (phase >= 2) fingers_[static_cast<std::size_t>(slot)].used = false;
}

void DesktopInput::OnPause(bool paused) {
    if (paused && feedEngine) {
        input_.FeedFocusLost();
        // Fingers still down lose their numbers, so their later moves and lifts are ignored until
        // a new press.
        for (Finger& f : fingers_) f.used = false;
    }
    if (onPause) onPause(paused);
}

void DesktopInput::OnResize(engine::Vec2Int drawableSize) {
    // With a height of 720, y 700 flips to 20; at 1080 it flips to 380, so the size must change
    // before further positions arrive.
    size_ = drawableSize;
    if (onResize) onResize(drawableSize);
}

}  // namespace platform::desktop
