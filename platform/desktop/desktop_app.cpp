/*
 * Drives the engine from a desktop window. The constructor opens window, renderer and input and
 * connects the input's hooks; Run then pumps events, picks a time step and hands it to OneFrame,
 * which steps the engine, draws and presents. Run also records each frame's timing in two rings,
 * which stats() later condenses into medians and 99th percentiles. A screenshot run takes the same
 * path with a fixed step, leaves its last frame unpresented and reads it back.
 */
#include "platform/desktop/desktop_app.h"

#include <algorithm>
#include <ctime>

#include "engine/assets/image.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "platform/desktop/desktop_input.h"
#include "platform/gl/gl_renderer.h"

namespace platform::desktop {

namespace {
constexpr std::size_t kTimingWindow = 36000;  // ten minutes at 60 frames a second
constexpr float kScreenshotStep = 1.f / 60.f;

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

// Selects without a full sort, and takes a copy because nth_element reorders its input. The index
// is rounded to the nearest: four samples at q = 0.5 give 1.5 + 0.5 = 2, the third smallest. A q
// outside 0 to 1 would index past the samples.
double Quantile(std::vector<float> v, double q) {
    if (v.empty()) return 0;
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

DesktopApp::DesktopApp(engine::Engine& engine, DesktopOptions options)
    : engine_(engine), options_(std::move(options)) {
    const bool screenshot = !options_.screenshot.empty();
    if (screenshot) options_.window.vsync = false;
    options_.window.mouseAsTouch = options_.touch;
    // Multisampling is worth it on a GPU but costs the frame rate when GL draws on the CPU, which
    // is only known once a context exists: open plainly, and again with samples on a GPU.
    const int samples = options_.window.samples;
    options_.window.samples = 0;
    window_ = std::make_unique<SdlWindow>(options_.window);
    renderer_ = std::make_unique<platform::gl::GlRenderer>();
    if (samples > 0 && !renderer_->softwareRenderer()) {
        // The renderer goes before the window, because it draws in that window's GL context.
        renderer_.reset();
        window_.reset();
        options_.window.samples = samples;
        window_ = std::make_unique<SdlWindow>(options_.window);
        renderer_ = std::make_unique<platform::gl::GlRenderer>();
    }
    touchDevice_ = options_.touch || window_->HasTouchscreen();
    drawable_ = window_->DrawableSize();
    // Both dimensions must be positive to fix the screen size. The engine then keeps that size
    // through window resizes, while drawing still follows the real drawable size.
    const bool fixedScreen = options_.fixedScreen.x > 0 && options_.fixedScreen.y > 0;
    engine_.GetSystem<engine::RenderSystem>().SetScreenSize(fixedScreen ? options_.fixedScreen : drawable_);
    input_ =
        std::make_unique<DesktopInput>(engine_.GetSystem<engine::InputSystem>(), drawable_, touchDevice_);
    input_->onResize = [this, fixedScreen](engine::Vec2Int size) {
        drawable_ = size;
        if (!fixedScreen) engine_.GetSystem<engine::RenderSystem>().SetScreenSize(size);
    };
    // The hook is looked up at each key event, so it may be set after construction; without one
    // the key is reported as not taken.
    input_->onKey = [this](engine::KeyCode key, bool down) {
        if (!onKey) return false;
        onKey(key, down);
        return true;
    };
    // A screenshot run renders its frames whatever happens to the window's focus.
    if (!screenshot)
        input_->onPause = [this](bool paused) {
            paused_ = paused;
            // With runFrames set the engine is not told of the pause, but Run still stops making
            // frames because paused_ is set.
            if (!runFrames) engine_.SetApplicationPaused(paused);
        };
    // Sized in full here, since Run writes the slots by index.
    intervals_.resize(kTimingWindow);
    work_.resize(kTimingWindow);
    engine::Log::Info(
        "Window {0}x{1} pixels on the {2} video driver, {3} samples a pixel; touch device: {4}",
        drawable_.x, drawable_.y, window_->VideoDriver(), renderer_->samples(),
        touchDevice_ ? "yes" : "no");
}

// Defined here because the header only forward-declares the renderer and input classes, and
// unique_ptr needs the complete types to delete them.
DesktopApp::~DesktopApp() = default;

void DesktopApp::Run() {
    const bool screenshot = !options_.screenshot.empty();
    Clock::time_point last = Clock::now();
    // Read once as the loop starts, so runFrames has to be set before Run for the input to be kept
    // from the engine.
    input_->feedEngine = !runFrames;
    while (options_.frames == 0 || framesRun_ < options_.frames) {
        if (!window_->PumpEvents(*input_)) break;
        if (paused_) {
            // Waiting for an event keeps a paused loop from spinning.
            window_->WaitForEvent(100);
            last = Clock::now();  // the pause does not count as frame time
            continue;
        }
        const Clock::time_point now = Clock::now();
        const std::clock_t cpuBefore = std::clock();
        const float measured =
            static_cast<float>(std::chrono::duration<double>(now - last).count());
        last = now;
        // Only the engine's step is clamped: with the default limit, a stall of 2.5 seconds
        // advances the game by 0.1 but is recorded as an interval of 2500 ms.
        const float dt =
            screenshot ? kScreenshotStep : std::clamp(measured, 0.f, options_.maxFrameTime);
        OneFrame(dt);
        const Clock::time_point done = Clock::now();
        // OneFrame has already counted this frame, so the test leaves out the first one.
        if (framesRun_ > 1) {
            // Once the ring is full the oldest entry is overwritten: count 36000 goes to slot 0
            // again.
            const std::size_t slot = timingCount_ % kTimingWindow;
            intervals_[slot] = static_cast<float>(measured * 1000.0);
            work_[slot] = static_cast<float>(Ms(done - now));
            ++timingCount_;
            if (onFrameTimed)
                onFrameTimed(Ms(done - now), 1000.0 * static_cast<double>(std::clock() - cpuBefore) /
                                                 CLOCKS_PER_SEC);
        }
    }
    if (screenshot) WriteScreenshot();
}

void DesktopApp::OneFrame(float dt) {
    if (runFrames) {
        runFrames(dt);
    } else {
        engine_.Frame(dt);
    }
    renderer_->Draw(engine_.GetSystem<engine::RenderSystem>().drawList(), drawable_);
    // Counts window frames, even when runFrames steps the engine several times or not at all.
    ++framesRun_;
    // The picture is read before presenting: afterwards the back buffer's contents are undefined.
    const bool last = options_.frames != 0 && framesRun_ == options_.frames;
    if (!last || options_.screenshot.empty()) window_->Present();
    // Finishing here, before the clock is read below and again in Run, puts the GL's work into
    // both timings.
    if (options_.finishFrames) renderer_->Finish();
    if (firstFrameMs_ < 0) firstFrameMs_ = Ms(Clock::now() - options_.startTime);
    if (afterFrame) afterFrame();
}

void DesktopApp::WriteScreenshot() {
    // Reached when the window closes before the first frame.
    if (framesRun_ == 0) throw engine::Error("no frame was drawn, so there is no screenshot to write");
    engine::Image shot = window_->ReadPixels();
    // The framebuffer's alpha is not meant to be seen; the picture is opaque.
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    // PNG rows go top first.
    engine::Image out;
    out.width = shot.width;
    out.height = shot.height;
    out.rgba.resize(shot.rgba.size());
    const std::size_t row = static_cast<std::size_t>(shot.width) * 4;
    // The pixels arrive bottom row first, so the rows are copied in reverse: at height 3, output
    // rows 0, 1 and 2 come from rows 2, 1 and 0.
    for (int y = 0; y < shot.height; ++y)
        std::copy_n(
            shot.rgba.begin() +
                static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(shot.height - 1 - y)),
            row, out.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    if (!WritePng(options_.screenshot, out))
        throw engine::Error("cannot write the screenshot '" + options_.screenshot + "'");
    engine::Log::Info("Screenshot of frame {0} written to {1}", framesRun_, options_.screenshot);
}

FrameStats DesktopApp::stats() const {
    FrameStats s;
    s.frames = framesRun_;
    s.firstFrameMs = firstFrameMs_ < 0 ? 0 : firstFrameMs_;
    // Until the ring has filled, only its first n slots hold timings; after that all do, and their
    // order does not matter to a quantile.
    const std::size_t n = std::min(timingCount_, kTimingWindow);
    std::vector<float> intervals(intervals_.begin(),
                                 intervals_.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<float> work(work_.begin(), work_.begin() + static_cast<std::ptrdiff_t>(n));
    s.intervalMedianMs = Quantile(intervals, 0.5);
    s.intervalP99Ms = Quantile(intervals, 0.99);
    s.workMedianMs = Quantile(work, 0.5);
    s.workP99Ms = Quantile(work, 0.99);
    return s;
}

}  // namespace platform::desktop
