/*
 * Opens an SDL window with an OpenGL ES 2 context and turns SDL's event queue into calls on a
 * WindowEventSink. The constructor works in a fixed order: hints, video subsystem, GL attributes,
 * window and context, then the settings that need a current context; the destructor takes it down
 * from the context outwards. PumpEvents drains the queue and reports positions in drawable pixels,
 * using ToDrawable for the mouse and DrawableSize for fingers. Present and ReadPixels work on the
 * context made here, so they must run where it is current.
 */
#include "platform/desktop/sdl_window.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/sanitizer.h"

namespace platform::desktop {
namespace {
SDL_Window* W(void* p) {
    return static_cast<SDL_Window*>(p);
}

// Mouse events come in window units, which can be larger than a framebuffer pixel on a high-DPI
// screen. With a 540 wide window and a 1080 wide drawable, x = 100 becomes 200. A window size of
// zero is divided as one.
engine::Vec2 ToDrawable(SDL_Window* w, float x, float y) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    return {x * static_cast<float>(dw) / static_cast<float>(ww ? ww : 1),
            y * static_cast<float>(dh) / static_cast<float>(wh ? wh : 1)};
}
// The GL driver keeps allocations until the process ends and is unloaded before the leak check
// runs, which then cannot name it. Under the sanitizer every library loaded by now (the driver
// among them) stays loaded, so the check's suppressions can name the driver's modules.
void KeepGraphicsLibrariesLoaded() {
#ifdef TESSEL_ADDRESS_SANITIZER
    // RTLD_NOLOAD loads nothing new: it finds the library already in memory, and RTLD_NODELETE
    // marks it to stay. The handle is not needed afterwards.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // The main program is listed with an empty name and has nothing to pin.
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // A non-zero result would end the walk at this library.
            return 0;
        },
        nullptr);
#endif
}
}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) : mouseAsTouch_(options.mouseAsTouch) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, options.mouseAsTouch ? "1" : "0");
    // Touches must not come back as mouse events as well, or one tap would reach the sink twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw engine::Error(std::string("cannot start the video system: ") + SDL_GetError());
    // SDL reads these attributes when a window and its context are created, so they have to be set
    // before open() runs.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    bool noContext = false;
    // Leaves window_ and context_ both set or both null. noContext remembers which of the two
    // steps failed in the latest try, for the error text.
    auto open = [&] {
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        context_ = window_ ? SDL_GL_CreateContext(W(window_)) : nullptr;
        noContext = window_ && !context_;
        if (noContext) {
            SDL_DestroyWindow(W(window_));
            window_ = nullptr;
        }
    };
    // The first try asks for multisampling. The attributes are then put back to zero so that the
    // second try, made when the first left no window, asks for a plain framebuffer.
    if (options.samples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.samples);
        open();
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    }
    if (!window_) open();
    if (!window_) {
        // The reason is copied before the shutdown, as later SDL calls may replace it. The
        // destructor does not run when a constructor throws, so the subsystem is stopped here.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw engine::Error(
            (noContext ? "cannot create an OpenGL ES 2 context: " : "cannot open a window: ") +
            why);
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    KeepGraphicsLibrariesLoaded();
    startCounter_ = SDL_GetPerformanceCounter();
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(W(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::PumpEvents(WindowEventSink& sink) {
    bool open = true;
    SDL_Event e;
    // A quit event does not end the loop: events queued behind it still reach the sink, and the
    // result is false afterwards.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                sink.OnKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events made from a touch are dropped, because the finger cases below
                // report that touch.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                sink.OnMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN,
                                   ToDrawable(W(window_), static_cast<float>(e.button.x),
                                              static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                sink.OnMouseMove(ToDrawable(W(window_), static_cast<float>(e.motion.x),
                                            static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions of the window, so 0.5 on a 1080 wide
                // drawable is pixel 540.
                engine::Vec2Int size = DrawableSize();
                engine::Vec2 p{e.tfinger.x * static_cast<float>(size.x),
                       e.tfinger.y * static_cast<float>(size.y)};
                int phase = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
                sink.OnFinger(static_cast<int64_t>(e.tfinger.fingerId), phase, p);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // Minimising can also take the focus away, so the sink may hear the same
                        // pause state twice in a row and must accept that.
                        sink.OnPause(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        sink.OnPause(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        sink.OnResize(DrawableSize());
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return open;
}

void SdlWindow::WaitForEvent(int milliseconds) {
    // With a null event SDL leaves what arrived in the queue, so the next PumpEvents still
    // delivers it.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(W(window_));
}

engine::Vec2Int SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(W(window_), &w, &h);
    return {w, h};
}

bool SdlWindow::HasTouchscreen() const {
    // Only direct devices count, where the finger touches the picture itself; a trackpad is an
    // indirect one.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    return false;
}

engine::Image SdlWindow::ReadPixels() const {
    engine::Vec2Int size = DrawableSize();
    engine::Image img;
    img.width = size.x;
    img.height = size.y;
    // GL reads the bottom row first.
    img.origin = engine::ImageOrigin::BottomLeft;
    // The first factor is widened so that the product is computed in size_t, not int.
    img.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
    // Rows are packed without padding, matching the width * 4 bytes per row reserved above. With a
    // double-buffered window the read comes from the back buffer, so take the picture before
    // Present, after which its contents are undefined.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    return img;
}

double SdlWindow::Seconds() const {
    // The counters are subtracted as integers first, which keeps small differences exact however
    // large the counter is.
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

const char* SdlWindow::VideoDriver() const {
    return SDL_GetCurrentVideoDriver();
}

}  // namespace platform::desktop
