// The desktop window: SDL2 with an OpenGL ES 2 context (the same GL dialect as WebGL 1), vsync,
// high-DPI drawable size, and the window's events handed to a sink in engine terms. With
// SDL_VIDEODRIVER=offscreen it renders with no display at all (screenshots in tests and CI).
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/image.h"
#include "engine/math/vec.h"

namespace platform::desktop {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Tessel";
    bool vsync = true;
    bool resizable = true;
    // SDL turns mouse drags into finger events, so a mouse can play a touch game.
    bool mouseAsTouch = false;
    // Multisampling for smooth edges (0 for none); without support the window opens without it.
    int samples = 0;
};

// What the window reports, in window pixels scaled to the drawable (so positions match the
// framebuffer on high-DPI screens). Mouse and finger positions have y growing downwards.
class WindowEventSink {
  public:
    virtual ~WindowEventSink() = default;
    virtual void OnKey(int32_t sdlKeycode, bool down, bool repeat) = 0;
    virtual void OnMouseButton(int button, bool down, engine::Vec2 pixel) = 0;
    virtual void OnMouseMove(engine::Vec2 pixel) = 0;
    // phase: 0 began, 1 moved, 2 ended, 3 cancelled.
    virtual void OnFinger(int64_t fingerId, int phase, engine::Vec2 pixel) = 0;
    // Focus lost or minimised (true), and back (false).
    virtual void OnPause(bool paused) = 0;
    virtual void OnResize(engine::Vec2Int drawableSize) = 0;
};

class SdlWindow {
  public:
    // Opens the window and its GL context; failures are engine::Error with SDL's reason.
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Hands pending events to the sink; false once the window was asked to close.
    bool PumpEvents(WindowEventSink& sink);
    // Sleeps until an event arrives or `milliseconds` pass (a paused game waits here).
    void WaitForEvent(int milliseconds);
    void Present();
    engine::Vec2Int DrawableSize() const;
    // Whether a touchscreen is attached (the game then counts as a touch device).
    bool HasTouchscreen() const;
    // The framebuffer as a picture (top row first), for screenshots.
    engine::Image ReadPixels() const;
    // Seconds since the window opened, from the high-resolution counter.
    double Seconds() const;
    const char* VideoDriver() const;

  private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool mouseAsTouch_ = false;
    uint64_t startCounter_ = 0;
};

}  // namespace platform::desktop
