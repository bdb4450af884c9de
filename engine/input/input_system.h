// InputSystem: the per-frame state of touches, mouse and keyboard.
//
// Platform backends (desktop, web, the headless script player) push what happened with the Feed
// calls at any time between frames; the events are applied in order at the start of the next
// frame (BeginFrame), so every component of a frame reads the same state. A press and release
// that both arrive before one frame are seen as a press in that frame and a release in the next,
// so a quick tap is never lost. Pixel positions have their origin at the lower left of the
// screen, y up, as the cameras expect.
//
// With `simulateMouseWithTouches` (on by default) the first finger also drives mouse button 0
// and the mouse position, as on the mobile platforms this game was designed for; backends then
// drop the mouse events their own system synthesizes from touches.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/key_code.h"
#include "engine/math/vec.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One thing a backend fed to the input system, as it arrived: what replays record and play back.
enum class InputEventKind : uint8_t { Touch, MouseButton, MousePosition, Key, FocusLost };
struct InputEvent {
    InputEventKind kind = InputEventKind::Touch;
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    int id = 0;  // finger, button or key
    Vec2 position;
};

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class InputSystem final : public EngineSystem {
  public:
    static constexpr int kMouseButtons = 3;  // 0 primary, 1 secondary, 2 middle
    static constexpr std::size_t kMaxTouches = 10;

    InputSystem();
    int Priority() const override { return -1000; }  // input first, before any other system
    void BeginFrame() override;
    void OnApplicationPause(bool paused) override;

    // ---- feed ----------------------------------------------------------------------------------
    // Began, Moved, Ended or Canceled for one finger (Stationary is the engine's own).
    void FeedTouch(int fingerId, TouchPhase phase, Vec2 pixelPosition);
    void FeedMouseButton(int button, bool down);
    void FeedMousePosition(Vec2 pixelPosition);
    void FeedKey(KeyCode key, bool down);
    // The window lost focus: everything held is released, every touch cancelled.
    void FeedFocusLost();
    // Any of the above, as `received()` lists it (a replay plays its recording back through here).
    void Feed(const InputEvent& e);
    // Whether the device has a touch screen; the platform says so.
    void SetTouchSupported(bool value) { touchSupported_ = value; }
    bool simulateMouseWithTouches = true;

    // ---- this frame's state --------------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at `index` (0 is the first finger still down); an OutOfRangeError past the end.
    const Touch& GetTouch(int index) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    bool GetKeyDown(KeyCode key) const { return keysDown_.test(Index(key)); }
    bool GetKey(KeyCode key) const { return keysHeld_.test(Index(key)); }
    bool GetKeyUp(KeyCode key) const { return keysUp_.test(Index(key)); }
    bool anyKey() const { return keysHeld_.any() || mouseHeld_.any(); }
    // "Horizontal" (left/right arrows, A/D) and "Vertical" (up/down arrows, W/S): -1, 0 or 1.
    // Any other name is a KeyNotFoundError naming it.
    float GetAxisRaw(std::string_view axis) const;
    bool touchSupported() const { return touchSupported_; }
    // What the backends fed since the previous frame, in order, as this frame applied it.
    const std::vector<InputEvent>& received() const { return received_; }

  private:
    using Kind = InputEventKind;
    using Pending = InputEvent;
    static std::size_t Index(KeyCode key) {
        const auto i = static_cast<std::size_t>(key);
        return i < static_cast<std::size_t>(KeyCode::Count) ? i : 0;
    }
    void Apply(const Pending& e);
    void ApplyTouch(int fingerId, TouchPhase phase, Vec2 position);
    void ApplyMouseButton(int button, bool down);
    void ApplyKey(std::size_t key, bool down);
    Touch* FindTouch(int fingerId);

    std::vector<Pending> queue_, applying_, received_;
    std::vector<Pending> deferred_;  // releases held back to the next frame
    std::vector<Touch> touches_;
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keysHeld_, keysDown_, keysUp_;
    std::bitset<kMouseButtons> mouseHeld_, mouseDown_, mouseUp_;
    Vec2 mousePosition_;
    int mouseFinger_ = -1;  // the finger driving the simulated mouse
    bool touchSupported_ = false;
};

// Static facade over the running engine's input, for component code.
class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxisRaw(std::string_view axis);
    static bool touchSupported();
    static InputSystem& System();
};

}  // namespace engine
