// DesktopApp: the desktop frame loop around a running engine. It opens the window and its GL
// renderer, feeds the window's input to the engine, and each frame measures the real time that
// passed (clamped, so a stall does not fling the game forward), runs Engine::Frame, draws the
// draw list and presents with vsync. Losing focus or minimising pauses the engine; while paused
// no frames run and no time passes. With a screenshot path it renders a fixed number of frames
// at a fixed step and writes the last one as a PNG (works with SDL_VIDEODRIVER=offscreen).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/input/key_code.h"
#include "platform/desktop/sdl_window.h"

namespace engine {
class Engine;
}

namespace platform::gl {
class GlRenderer;
}

namespace platform::desktop {

class DesktopInput;

struct DesktopOptions {
    WindowOptions window;
    // Count as a touch device even without a touchscreen: mouse drags become fingers.
    bool touch = false;
    // Frames to run before stopping (0: until the window closes).
    int64_t frames = 0;
    // Where to write the last frame as a PNG (needs `frames`).
    std::string screenshot;
    // The longest step one frame may take, in seconds.
    float maxFrameTime = 0.1f;
    // The screen size the engine sees (a replay's recorded one); zero: the window's drawable size.
    engine::Vec2Int fixedScreen{0, 0};
    // Each frame waits for GL to finish drawing it before it counts as done, so that frame times
    // hold all of a frame's drawing even where GL draws asynchronously (measurements).
    bool finishFrames = false;
    // When the program started, for the time to the first frame.
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
};

struct FrameStats {
    int64_t frames = 0;
    double firstFrameMs = 0;  // program start to the first frame on screen
    // Frame intervals (vsync included) and the work of a frame (engine step, drawing, present).
    double intervalMedianMs = 0, intervalP99Ms = 0;
    double workMedianMs = 0, workP99Ms = 0;
};

// The value at fraction q (0 to 1) of the samples, by nearest rank; 0 for none.
double Quantile(std::vector<float> samples, double q);

class DesktopApp {
  public:
    // Opens the window and renderer and hands the engine its screen size and input; failures
    // are engine::Error.
    DesktopApp(engine::Engine& engine, DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs frames until the window closes or the frame count is reached; throws engine::Error
    // when the screenshot cannot be written.
    void Run();
    FrameStats stats() const;
    // Called after every frame is drawn.
    engine::Function<void()> afterFrame;
    // Called with each frame's work (engine step, drawing, present) in milliseconds, from the
    // second frame on, as the timings of stats() count them, and with the processor time the
    // program spent on it (all its threads, the GL's own included), which other programs running
    // beside it change far less.
    engine::Function<void(double workMs, double cpuMs)> onFrameTimed;
    // When set, runs the engine instead of one Engine::Frame per window frame (a replay shown at
    // 2x runs two recorded frames, a paused one none) and gets the keys instead of the game;
    // the window's mouse and touches then reach no one.
    engine::Function<void(float)> runFrames;
    engine::Function<void(engine::KeyCode, bool)> onKey;
    bool touchDevice() const { return touchDevice_; }
    SdlWindow& window() { return *window_; }
    gl::GlRenderer& renderer() { return *renderer_; }

  private:
    void OneFrame(float dt);
    void WriteScreenshot();

    engine::Engine& engine_;
    DesktopOptions options_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<DesktopInput> input_;
    bool touchDevice_ = false;
    bool paused_ = false;
    engine::Vec2Int drawable_;
    int64_t framesRun_ = 0;
    double firstFrameMs_ = -1;
    // The most recent frames' timings (a ring kept at a fixed size, so nothing grows per frame).
    std::vector<float> intervals_, work_;
    std::size_t timingCount_ = 0;
};

}  // namespace platform::desktop
