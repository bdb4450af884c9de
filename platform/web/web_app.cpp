/*
 * Passes browser events to one WebApp: small callback functions recover the object from the user
 * pointer and hand on animation frames, resizes, visibility changes and WebGL context events.
 * stats_ carries the state these handlers share: SetHidden marks the page paused there, which
 * makes Tick skip its work, and Resize records the canvas size that Tick draws at. A null
 * renderer_ means there is no usable context, so the engine keeps stepping and only the drawing is
 * left out. The renderer and the input must exist before the first Resize or SetHidden, which is
 * why the constructor registers the callbacks late.
 */
#include "platform/web/web_app.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/platform.h"
#include "engine/render/render_system.h"
#include "platform/gl/gl_renderer.h"
#include "platform/web/web_input.h"

namespace {

// clang-format off
// The canvas's left and top on the page, in CSS pixels.
EM_JS(void, tessel_canvas_origin, (const char* selector, double* out), {
    var c = document.querySelector(UTF8ToString(selector));
    var r = c ? c.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
});
// Whether WebGL is drawn in software (as in headless browsers): there multisampling costs more
// than it is worth.
EM_JS(int, tessel_webgl_is_software, (), {
    try {
        // The probe uses a throwaway canvas, because the first getContext on the page's own canvas
        // would fix its context attributes before the constructor has chosen them.
        var gl = document.createElement("canvas").getContext("webgl");
        if (!gl) return 0;
        var info = gl.getExtension("WEBGL_debug_renderer_info");
        // Without the extension the name is empty, matches nothing below, and the context counts
        // as hardware.
        var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
        // Browsers limit how many WebGL contexts may live at once, so the probe's is given up
        // right away.
        var lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
        return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// Browsers keep audio suspended until the player interacts with the page; each touch, click or
// key resumes the OpenAL contexts' audio until they run.
EM_JS(void, tessel_resume_audio_on_gesture, (), {
    var events = ["touchend", "mousedown", "keydown", "pointerup"];
    var resume = function() {
        if (typeof AL === "undefined" || !AL.contexts) return;
        var waiting = false;
        for (var id in AL.contexts) {
            var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
            // resume() finishes later, so a context asked to resume still counts as waiting; the
            // listeners go at a later gesture that finds every context running.
            if (ctx && ctx.state !== "running") { ctx.resume(); waiting = true; }
        }
        // The capture flag must match the one used when adding, or removeEventListener finds
        // nothing to remove.
        if (!waiting) events.forEach(function(e) { document.removeEventListener(e, resume, true); });
    };
    events.forEach(function(e) { document.addEventListener(e, resume, true); });
});
// clang-format on

platform::web::WebApp* Self(void* user) {
    return static_cast<platform::web::WebApp*>(user);
}

// The returned flag tells Emscripten whether to ask for another animation frame.
EM_BOOL OnFrame(double timeMs, void* user) {
    return Self(user)->Tick(timeMs) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    Self(user)->Resize();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Self(user)->SetHidden(e->hidden);
    return EM_FALSE;
}

// Leaving the page is handled like hiding it, so the preferences are flushed before it goes.
const char* OnBeforeUnload(int, const void*, void* user) {
    Self(user)->SetHidden(true);
    return nullptr;  // no "leave this page?" question
}

EM_BOOL OnContextLost(int, const void*, void* user) {
    Self(user)->SetContextLost(true);
    // A true result calls preventDefault on the event; without that the browser never restores a
    // lost WebGL context.
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* user) {
    Self(user)->SetContextLost(false);
    return EM_TRUE;
}

}  // namespace

namespace platform::web {

WebApp::WebApp(engine::Engine& engine, WebOptions options) : engine_(engine), options_(std::move(options)) {
    const char* canvas = options_.canvas.c_str();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;  // an opaque canvas: nothing of the page shows through
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    const bool software = tessel_webgl_is_software() != 0;
    attrs.antialias = software ? EM_FALSE : EM_TRUE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attrs);
    // Valid handles are positive. Nothing has been registered yet, so throwing here leaves no
    // callback pointing at a half-built object.
    if (context <= 0)
        throw engine::Error("cannot open WebGL on the canvas '" + options_.canvas +
                    "': this browser or device has no WebGL 1");
    context_ = static_cast<intptr_t>(context);
    // The renderer's GL calls go to the current context, so this comes before it is created.
    emscripten_webgl_make_context_current(context);
    renderer_ = std::make_unique<gl::GlRenderer>();
    input_ = std::make_unique<WebInput>(engine_.GetSystem<engine::InputSystem>(), options_.canvas);
    if (options_.fixedScreen.x > 0 && options_.fixedScreen.y > 0)
        engine_.GetSystem<engine::RenderSystem>().SetScreenSize(options_.fixedScreen);

    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(this, OnBeforeUnload);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE, OnContextRestored);
    tessel_resume_audio_on_gesture();
    Resize();

    // A page opened in a background tab gets no visibilitychange event for being hidden already,
    // so the state is asked for once.
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
        visibility.hidden)
        SetHidden(true);
    engine::Log::Info("Canvas {0}x{1} pixels at pixel ratio {2}{3}; touch device: {4}", stats_.pixels.x,
              stats_.pixels.y, stats_.pixelRatio, software ? ", software WebGL" : "",
              input_->touchDevice() ? "yes" : "no");
}

WebApp::~WebApp() {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
    // The renderer goes while its context still exists; the member destructors would run only
    // after the context is destroyed.
    renderer_.reset();
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

bool WebApp::touchDevice() const {
    return input_->touchDevice();
}

void WebApp::Start() {
    emscripten_request_animation_frame_loop(OnFrame, this);
}

void WebApp::Resize() {
    const char* canvas = options_.canvas.c_str();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    // std::clamp needs maxPixelRatio to be at least 0.5. With the default of 2, a 390x844 CSS
    // canvas at device ratio 3 is drawn at 780x1688 pixels.
    const double ratio =
        std::clamp(emscripten_get_device_pixel_ratio(), 0.5, options_.maxPixelRatio);
    // A collapsed canvas measures 0 in CSS; at least one pixel keeps the backing store and the
    // later scaling valid.
    const engine::Vec2Int pixels{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                         std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
    double origin[2] = {0, 0};
    tessel_canvas_origin(canvas, origin);
    // Setting a canvas's size clears it and reallocates its store, even to the same size, so that
    // happens only on a change. The origin and CSS size below are passed on every time, since they
    // can change alone.
    if (pixels.x != stats_.pixels.x || pixels.y != stats_.pixels.y) {
        emscripten_set_canvas_element_size(canvas, pixels.x, pixels.y);
        if (options_.fixedScreen.x <= 0 || options_.fixedScreen.y <= 0)
            engine_.GetSystem<engine::RenderSystem>().SetScreenSize(pixels);
    }
    stats_.cssSize = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    stats_.pixels = pixels;
    stats_.pixelRatio = ratio;
    input_->SetCanvasGeometry({static_cast<float>(origin[0]), static_cast<float>(origin[1])},
                              stats_.cssSize, pixels);
}

void WebApp::SetHidden(bool hidden) {
    // Closing a page can report both hidden and beforeunload; the second report stops here and
    // does not flush again.
    if (hidden == stats_.paused) return;
    stats_.paused = hidden;
    // Releases that happen while the page is hidden may never reach it, so held keys and fingers
    // are let go now.
    if (hidden) input_->ReleaseAll();
    // During a replay the engine's own pause state is left alone, but Tick still stops, since it
    // looks at stats_.paused.
    if (!runFrames) engine_.SetApplicationPaused(hidden);
    // The page may be closed for good while hidden: what the game keeps is written now.
    if (hidden && engine_.platform() && !engine_.platform()->preferences().Flush())
        engine::Log::Warning("Could not save while the page was hidden; the next save tries again");
    lastTime_ = -1;  // the time spent hidden does not count as frame time
}

void WebApp::SetContextLost(bool lost) {
    if (lost == stats_.contextLost) return;
    stats_.contextLost = lost;
    if (lost) {
        engine::Log::Warning("The WebGL context was lost; drawing stops until the browser restores it");
        // The GL objects died with the context. The empty pointer makes Tick skip drawing until a
        // new renderer is built on restore.
        renderer_.reset();
        return;
    }
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    renderer_ = std::make_unique<gl::GlRenderer>();
    engine::Log::Info("The WebGL context was restored");
}

bool WebApp::Tick(double timeMs) {
    // Returning true keeps the animation loop registered while paused; false would end it for
    // good.
    if (stats_.paused) return true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    // The first frame, and the first after a pause, has no earlier time and counts as 1/60 s. With
    // the default limit of 0.1 s, a 20 ms gap gives 0.02 and a 500 ms stall gives 0.1.
    const float dt = lastTime_ < 0 ? 1.f / 60.f
                                   : std::clamp(static_cast<float>((timeMs - lastTime_) / 1000.0),
                                                0.f, options_.maxFrameTime);
    lastTime_ = timeMs;
    if (runFrames) {
        // A replay supplies its own input, so the page's events must not mix with it.
        input_->feedEngine = false;
        runFrames(dt);
    } else {
        engine_.Frame(dt);
    }
    if (renderer_) {
        renderer_->Draw(engine_.GetSystem<engine::RenderSystem>().drawList(), stats_.pixels);
        stats_.drawCalls = renderer_->lastFrame().drawCalls;
    }
    ++stats_.frames;
    // Taken before afterFrame, so the hook's own cost is not counted as frame work.
    stats_.workMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();

    // The frame rate over the frames of the last second.
    frameTimes_[frameTimeCount_ % frameTimes_.size()] = timeMs;
    ++frameTimeCount_;
    // frameTimes_ is a ring: the newest time sits at frameTimeCount_ - 1 modulo 64, and until it
    // has filled only the written entries may be read.
    const std::size_t n = std::min(frameTimeCount_, frameTimes_.size());
    std::size_t inSecond = 1;
    double first = timeMs;
    for (std::size_t i = 1; i < n; ++i) {
        const double t = frameTimes_[(frameTimeCount_ - 1 - i) % frameTimes_.size()];
        if (timeMs - t > 1000.0) break;
        first = t;
        ++inSecond;
    }
    // Counts the steps between frames, not the frames: times 0, 20 and 40 ms are two steps in 40
    // ms, so 50 per second. At 144 Hz the ring holds under half a second, but 63 steps over 437.5
    // ms still give 144.
    stats_.framesPerSecond =
        inSecond > 1 ? static_cast<double>(inSecond - 1) * 1000.0 / (timeMs - first) : 0;
    if (afterFrame) afterFrame();
    return true;
}

}  // namespace platform::web
