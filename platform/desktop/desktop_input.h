// DesktopInput: turns the window's events into the engine's input feed. Keys are translated to
// engine key codes, positions are flipped to the engine's lower-left origin, SDL's finger ids
// become small stable finger numbers, and focus loss releases everything that was held. In touch
// mode (a touchscreen, or --touch with SDL turning mouse drags into fingers) the real mouse is
// left out, because the input system already drives the mouse from the first finger.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/function.h"
#include "engine/input/key_code.h"
#include "engine/math/vec.h"
#include "platform/desktop/sdl_window.h"

namespace engine {
class InputSystem;
}

namespace platform::desktop {

// The engine key of an SDL key code; KeyCode::None for keys the engine does not know.
engine::KeyCode KeyFromSdl(int32_t sdlKeycode);

class DesktopInput final : public WindowEventSink {
  public:
    DesktopInput(engine::InputSystem& input, engine::Vec2Int drawableSize, bool touchMode);

    // Called on focus loss or minimising (true) and when the window is back (false).
    engine::Function<void(bool)> onPause;
    // Gets each key first; true when it took the key, which then does not reach the game.
    engine::Function<bool(engine::KeyCode, bool)> onKey;
    // False while the engine is driven by something else (a replay): mouse and touches are
    // dropped, and keys go only to onKey.
    bool feedEngine = true;
    // Called with the new drawable size in pixels.
    engine::Function<void(engine::Vec2Int)> onResize;
    void OnKey(int32_t sdlKeycode, bool down, bool repeat) override;
    void OnMouseButton(int button, bool down, engine::Vec2 pixel) override;
    void OnMouseMove(engine::Vec2 pixel) override;
    void OnFinger(int64_t fingerId, int phase, engine::Vec2 pixel) override;
    void OnPause(bool paused) override;
    void OnResize(engine::Vec2Int drawableSize) override;

  private:
    engine::Vec2 ToEngine(engine::Vec2 pixel) const { return {pixel.x, static_cast<float>(size_.y) - pixel.y}; }
    // The engine finger number of an SDL finger, taking a free one on `claim`; -1 when none.
    int FingerSlot(int64_t sdlFinger, bool claim);

    engine::InputSystem& input_;
    engine::Vec2Int size_;
    bool touchMode_;
    struct Finger {
        int64_t sdlId = 0;
        bool used = false;
    };
    std::array<Finger, 10> fingers_{};
};

}  // namespace platform::desktop
