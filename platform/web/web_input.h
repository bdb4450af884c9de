// WebInput: the page's touch, mouse and keyboard events (emscripten html5 callbacks) fed to the
// engine's InputSystem. Positions arrive in CSS pixels relative to the viewport; they are made
// relative to the canvas, scaled to its backing pixels and turned to the engine's lower-left
// origin. Each DOM touch keeps one engine finger (0-9) from its start to its end or cancel.
// On a touch device a mouse drag acts as one more finger, so a touchscreen laptop plays with
// either. Touch events are consumed so the browser neither scrolls, zooms nor sends the mouse
// events it would synthesize; keys are consumed only where the page would otherwise scroll.
#pragma once

#include <array>
#include <string>

#include "engine/core/function.h"
#include "engine/input/key_code.h"
#include "engine/math/vec.h"

namespace engine {
class InputSystem;
}

namespace platform::web {

// The engine key for a DOM KeyboardEvent.code ("KeyA", "ArrowLeft", "Space" ...).
engine::KeyCode KeyFromDomCode(const char* code);

class WebInput {
  public:
    // Listens on the canvas named by the CSS selector and on the window.
    WebInput(engine::InputSystem& input, std::string canvasSelector);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas's place on the page in CSS pixels and its backing size in pixels.
    void SetCanvasGeometry(engine::Vec2 cssOrigin, engine::Vec2 cssSize, engine::Vec2Int pixels);
    // Everything held is released and every touch cancelled (the page was hidden or lost focus).
    void ReleaseAll();
    bool touchDevice() const { return touchDevice_; }
    // False while the engine is driven by something else (a replay shown on the page): the
    // page's input then reaches the engine not at all, and keys go to onKey alone.
    bool feedEngine = true;
    engine::Function<void(engine::KeyCode, bool)> onKey;

    // For the page's callbacks.
    void OnTouch(int eventType, long domId, long clientX, long clientY);
    void OnMouseButton(bool down, int domButton, long clientX, long clientY);
    void OnMouseMove(long clientX, long clientY);
    // True when the browser should not act on the key itself.
    bool OnKey(bool down, bool repeat, const char* code);

  private:
    static constexpr long kMouseFinger = -1;  // DOM touch identifiers are never negative
    struct Finger {
        long domId = 0;
        bool used = false;
    };
    engine::Vec2 ToEngine(long clientX, long clientY) const;
    // The engine finger of a DOM touch, taking a free one on `claim`; -1 when none.
    int FingerSlot(long domId, bool claim);

    engine::InputSystem& input_;
    std::string canvas_;
    engine::Vec2 cssOrigin_, cssSize_{1, 1};
    engine::Vec2Int pixels_{1, 1};
    std::array<Finger, 10> fingers_{};
    bool touchDevice_ = false;
    bool mouseDown_ = false;
};

}  // namespace platform::web
