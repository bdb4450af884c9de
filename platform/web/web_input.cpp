/*
 * Listens to the page's touch, mouse, key and blur events and feeds them to the engine's
 * InputSystem in its own terms. The callbacks pass each event to a WebInput method, which turns
 * page coordinates into canvas pixels, browser finger identifiers into small slots and DOM key
 * codes into KeyCodes. On a touch device the left mouse button is played as one more finger,
 * through the same path as real touches. SetCanvasGeometry has to be given the current canvas
 * first, since every position depends on it. With feedEngine off, events no longer reach the
 * engine.
 */
#include "platform/web/web_input.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "engine/input/input_system.h"

namespace {

// clang-format off
EM_JS(int, tessel_is_touch_device, (), {
    return typeof window !== "undefined" && "ontouchstart" in window ? 1 : 0;
});
// clang-format on

platform::web::WebInput* Self(void* user) {
    return static_cast<platform::web::WebInput*>(user);
}

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* e, void* user) {
    // The event also lists fingers that are resting unchanged; only those that started, moved or
    // ended are passed on.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) Self(user)->OnTouch(type, t.identifier, t.clientX, t.clientY);
    }
    // A touchcancel cannot be cancelled (the browser reports the attempt as an error).
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* e, void* user) {
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        Self(user)->OnMouseMove(e->clientX, e->clientY);
        return EM_FALSE;
    }
    Self(user)->OnMouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, e->button, e->clientX,
                              e->clientY);
    return EM_FALSE;
}

EM_BOOL OnKeyEvent(int type, const EmscriptenKeyboardEvent* e, void* user) {
    return Self(user)->OnKey(type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat, e->code) ? EM_TRUE
                                                                                   : EM_FALSE;
}

// Once the window loses focus, key and button releases go elsewhere, so everything held is let go
// here.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    Self(user)->ReleaseAll();
    return EM_FALSE;
}

struct NamedKey {
    const char* code;
    engine::KeyCode key;
};
// Codes that follow no pattern; KeyFromDomCode works out letters, digits and function keys itself.
// DOM codes name the physical key, so they do not change with the keyboard layout.
constexpr NamedKey kNamedKeys[] = {
    {"ArrowLeft", engine::KeyCode::LeftArrow},
    {"ArrowRight", engine::KeyCode::RightArrow},
    {"ArrowUp", engine::KeyCode::UpArrow},
    {"ArrowDown", engine::KeyCode::DownArrow},
    {"Space", engine::KeyCode::Space},
    {"Enter", engine::KeyCode::Return},
    {"NumpadEnter", engine::KeyCode::Return},
    {"Escape", engine::KeyCode::Escape},
    {"Backspace", engine::KeyCode::Backspace},
    {"Tab", engine::KeyCode::Tab},
    {"ShiftLeft", engine::KeyCode::LeftShift},
    {"ShiftRight", engine::KeyCode::RightShift},
    {"ControlLeft", engine::KeyCode::LeftControl},
    {"ControlRight", engine::KeyCode::RightControl},
    {"AltLeft", engine::KeyCode::LeftAlt},
    {"AltRight", engine::KeyCode::RightAlt},
};

}  // namespace

namespace platform::web {

// Maps "KeyC" to A + 2, "Digit7" to Alpha0 + 7 and "F11" to F10 + 1, which needs those KeyCodes to
// be consecutive. The length is tested first, so no character past the end is read. Unknown codes
// give None.
engine::KeyCode KeyFromDomCode(const char* code) {
    const std::size_t n = std::strlen(code);
    if (n == 4 && std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::A) + (code[3] - 'A'));
    if (n == 6 && std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9')
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + (code[5] - '0'));
    // "F1" to "F12".
    if (n == 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9')
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::F1) + (code[1] - '1'));
    if (n == 3 && code[0] == 'F' && code[1] == '1' && code[2] >= '0' && code[2] <= '2')
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::F10) + (code[2] - '0'));
    for (const NamedKey& k : kNamedKeys)
        if (std::strcmp(code, k.code) == 0) return k.key;
    return engine::KeyCode::None;
}

// The callbacks keep a raw pointer to this object, so it must stay at one address while they are
// registered. The selector is stored because the destructor needs it again.
WebInput::WebInput(engine::InputSystem& input, std::string canvasSelector)
    : input_(input), canvas_(std::move(canvasSelector)) {
    touchDevice_ = tessel_is_touch_device() != 0;
    input_.SetTouchSupported(touchDevice_);
    const char* c = canvas_.c_str();
    emscripten_set_touchstart_callback(c, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(c, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, OnTouchEvent);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, OnMouseEvent);
    // Moves and releases are followed over the whole window, so a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouseEvent);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
}

// Setting a null callback removes the listener; target and event must match the registration in
// the constructor.
WebInput::~WebInput() {
    const char* c = canvas_.c_str();
    emscripten_set_touchstart_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(c, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

void WebInput::SetCanvasGeometry(engine::Vec2 cssOrigin, engine::Vec2 cssSize, engine::Vec2Int pixels) {
    cssOrigin_ = cssOrigin;
    // A canvas without size counts as 1 CSS pixel wide or high, because ToEngine divides by these
    // values.
    cssSize_ = {cssSize.x > 0 ? cssSize.x : 1, cssSize.y > 0 ? cssSize.y : 1};
    pixels_ = pixels;
}

// Moves the point to the canvas's corner, scales CSS pixels to canvas pixels and flips y, as the
// engine counts from the bottom. With the canvas at (10, 20), 400x300 in CSS and 800x600 in
// pixels, client (110, 70) becomes x 200 and y 600 - 100 = 500.
engine::Vec2 WebInput::ToEngine(long clientX, long clientY) const {
    const float x =
        (static_cast<float>(clientX) - cssOrigin_.x) * static_cast<float>(pixels_.x) / cssSize_.x;
    const float y =
        (static_cast<float>(clientY) - cssOrigin_.y) * static_cast<float>(pixels_.y) / cssSize_.y;
    return {x, static_cast<float>(pixels_.y) - y};
}

// Browser identifiers can be large numbers, so each finger gets the lowest free slot and keeps it
// until it lifts. Fingers 71 and 72 take slots 0 and 1; when 71 lifts, a new finger 73 gets slot 0
// and 72 stays in 1. Without claim, an unknown finger gives -1.
int WebInput::FingerSlot(long domId, bool claim) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].used && fingers_[i].domId == domId) return static_cast<int>(i);
    if (!claim) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (!fingers_[i].used) {
            fingers_[i] = {domId, true};
            return static_cast<int>(i);
        }
    return -1;
}

void WebInput::OnTouch(int eventType, long domId, long clientX, long clientY) {
    if (!feedEngine) return;
    const bool began = eventType == EMSCRIPTEN_EVENT_TOUCHSTART;
    // Only a start may claim a slot; a move or end of a finger released by ReleaseAll finds none
    // and is dropped.
    const int slot = FingerSlot(domId, began);
    if (slot < 0) return;  // an eleventh finger, or one whose start was never seen
    engine::TouchPhase phase = engine::TouchPhase::Moved;
    if (began) phase = engine::TouchPhase::Began;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHEND) phase = engine::TouchPhase::Ended;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = engine::TouchPhase::Canceled;
    input_.FeedTouch(slot, phase, ToEngine(clientX, clientY));
    // Freed only after the last phase has been fed, since the slot number is the finger id the
    // engine sees.
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled)
        fingers_[static_cast<std::size_t>(slot)].used = false;
}

void WebInput::OnMouseButton(bool down, int domButton, long clientX, long clientY) {
    if (!feedEngine) return;
    if (touchDevice_) {
        // Releases are heard from the whole window, so one whose press began off the canvas
        // arrives with mouseDown_ still false and is ignored, as is a repeated press.
        if (domButton != 0 || down == mouseDown_) return;
        mouseDown_ = down;
        OnTouch(down ? EMSCRIPTEN_EVENT_TOUCHSTART : EMSCRIPTEN_EVENT_TOUCHEND, kMouseFinger,
                clientX, clientY);
        return;
    }
    // DOM buttons are 0 left, 1 middle, 2 right; the engine's 0 primary, 1 secondary, 2 middle.
    static constexpr int kEngineButton[] = {0, 2, 1};
    // Back and forward buttons have numbers above 2 and would read past the table.
    if (domButton < 0 || domButton > 2) return;
    // The position goes first, so the press lands where the pointer is now and not where it last
    // moved.
    input_.FeedMousePosition(ToEngine(clientX, clientY));
    input_.FeedMouseButton(kEngineButton[domButton], down);
}

void WebInput::OnMouseMove(long clientX, long clientY) {
    if (!feedEngine) return;
    if (!touchDevice_) {
        input_.FeedMousePosition(ToEngine(clientX, clientY));
        return;
    }
    // A finger has no hover, so on a touch device mouse moves count only while the button is held.
    if (mouseDown_) OnTouch(EMSCRIPTEN_EVENT_TOUCHMOVE, kMouseFinger, clientX, clientY);
}

bool WebInput::OnKey(bool down, bool repeat, const char* code) {
    const engine::KeyCode key = KeyFromDomCode(code);
    if (key == engine::KeyCode::None) return false;
    // Held keys repeat in the browser; the engine sees one press and one release.
    if (!repeat && onKey) onKey(key, down);
    if (!repeat && feedEngine) input_.FeedKey(key, down);
    // True keeps the browser from scrolling or going back on these keys. Repeats get the same
    // answer, or a held arrow would start scrolling the page; other keys keep their browser
    // behaviour.
    switch (key) {
        case engine::KeyCode::LeftArrow:
        case engine::KeyCode::RightArrow:
        case engine::KeyCode::UpArrow:
        case engine::KeyCode::DownArrow:
        case engine::KeyCode::Space:
        case engine::KeyCode::Backspace:
            return true;
        default:
            return false;
    }
}

// Clearing the slots along with the engine's held input means that later moves of a finger still
// on the glass are ignored until it touches again.
void WebInput::ReleaseAll() {
    if (feedEngine) input_.FeedFocusLost();
    for (Finger& f : fingers_) f.used = false;
    mouseDown_ = false;
}

}  // namespace platform::web
