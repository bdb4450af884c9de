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

namespace engine::desktop {

// The engine key of an SDL key code; KeyCode::None for keys the engine does not know.
KeyCode KeyFromSdl(int32_t sdlKeycode);

class DesktopInput final : public WindowEventSink {
  public:
    DesktopInput(InputSystem& input, Vec2Int drawableSize, bool touchMode);

    // Called on focus loss or minimising (true) and when the window is back (false).
    Function<void(bool)> onPause;
    // Called with the new drawable size in pixels.
    Function<void(Vec2Int)> onResize;
    void OnKey(int32_t sdlKeycode, bool down, bool repeat) override;
    void OnMouseButton(int button, bool down, Vec2 pixel) override;
    void OnMouseMove(Vec2 pixel) override;
    void OnFinger(int64_t fingerId, int phase, Vec2 pixel) override;
    void OnPause(bool paused) override;
    void OnResize(Vec2Int drawableSize) override;

  private:
    Vec2 ToEngine(Vec2 pixel) const { return {pixel.x, static_cast<float>(size_.y) - pixel.y}; }
    // The engine finger number of an SDL finger, taking a free one on `claim`; -1 when none.
    int FingerSlot(int64_t sdlFinger, bool claim);

    InputSystem& input_;
    Vec2Int size_;
    bool touchMode_;
    struct Finger {
        int64_t sdlId = 0;
        bool used = false;
    };
    std::array<Finger, 10> fingers_{};
};

}  // namespace engine::desktop
