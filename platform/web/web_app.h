// WebApp: the browser's frame loop around a running engine. It opens a WebGL 1 context on the
// page's canvas with the desktop backend's GL ES 2 renderer, keeps the canvas's backing store at
// its CSS size times the device's pixel ratio, feeds the page's input to the engine, and on each
// animation frame runs Engine::Frame for the time that passed (clamped, so a stall does not fling
// the game forward) and draws the draw list. Hiding the page pauses the engine (and saves the
// preferences); the browser's audio is resumed at the player's first touch, click or key.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/function.h"
#include "engine/math/vec.h"

namespace engine {
class Engine;
}

namespace platform::gl {
class GlRenderer;
}

namespace platform::web {

class WebInput;

struct WebOptions {
    std::string canvas = "#canvas";
    // The longest step one frame may take, in seconds.
    float maxFrameTime = 0.1f;
    // Pixel ratios above this are drawn at this one: on the densest phone screens the extra
    // pixels cost fill rate that shows more than the sharpness they add.
    double maxPixelRatio = 2;
    // The screen size the engine sees (a replay's recorded one); zero: the canvas's pixels.
    engine::Vec2Int fixedScreen{0, 0};
};

struct WebFrameStats {
    int64_t frames = 0;
    double framesPerSecond = 0;  // over the last second of frames
    double workMs = 0;           // engine step and drawing of the last frame
    int drawCalls = 0;           // of the last frame
    engine::Vec2 cssSize;
    engine::Vec2Int pixels;
    double pixelRatio = 1;
    bool paused = false;
    bool contextLost = false;
};

class WebApp {
  public:
    // Opens the WebGL context and renderer and hands the engine its screen size and input;
    // failures are engine::Error.
    WebApp(engine::Engine& engine, WebOptions options = {});
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Starts the animation-frame loop; returns at once (the browser calls back every frame).
    void Start();
    const WebFrameStats& stats() const { return stats_; }
    bool touchDevice() const;
    WebInput& input() { return *input_; }
    // Called after every frame is drawn.
    engine::Function<void()> afterFrame;
    // When set, runs the engine instead of one Engine::Frame per animation frame (a replay on
    // the page); the page's input and visibility then leave the engine alone.
    engine::Function<void(float)> runFrames;

    // For the page's callbacks.
    bool Tick(double timeMs);
    void Resize();
    void SetHidden(bool hidden);
    void SetContextLost(bool lost);

  private:
    engine::Engine& engine_;
    WebOptions options_;
    intptr_t context_ = 0;
    std::unique_ptr<platform::gl::GlRenderer> renderer_;
    std::unique_ptr<WebInput> input_;
    WebFrameStats stats_;
    double lastTime_ = -1;
    // Times of the last frames, for the frame rate.
    std::array<double, 64> frameTimes_{};
    std::size_t frameTimeCount_ = 0;
};

}  // namespace platform::web
