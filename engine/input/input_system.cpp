/*
 * Turns events pushed by the platform into state that stays fixed for a whole frame. The Feed
 * calls only append to queue_; BeginFrame clears last frame's edges, ages the touches, then runs
 * held-back and new events through Apply. The Apply functions keep a held set plus down and up
 * edges, and put into deferred_ what must wait a frame to be seen. Queries only read the result,
 * and the Input facade forwards to the current engine's system.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/errors.h"

namespace engine {

InputSystem::InputSystem() {
    queue_.reserve(64);
    applying_.reserve(64);
    received_.reserve(64);
    deferred_.reserve(16);
    // ApplyTouch never grows the list past kMaxTouches, so after this reservation adding a touch
    // does not reallocate.
    touches_.reserve(kMaxTouches);
}

// ---- feed --------------------------------------------------------------------------------------

void InputSystem::FeedTouch(int fingerId, TouchPhase phase, Vec2 pixelPosition) {
    if (phase == TouchPhase::Stationary) return;
    queue_.push_back({Kind::Touch, phase, false, fingerId, pixelPosition});
}

void InputSystem::FeedMouseButton(int button, bool down) {
    // Checked on entry because ApplyMouseButton uses the number directly as a bitset index, and
    // bitset::test throws when it is out of range.
    if (button < 0 || button >= kMouseButtons) return;
    queue_.push_back({Kind::MouseButton, TouchPhase::Began, down, button, {}});
}

void InputSystem::FeedMousePosition(Vec2 pixelPosition) {
    queue_.push_back({Kind::MousePosition, TouchPhase::Began, false, 0, pixelPosition});
}

void InputSystem::FeedKey(KeyCode key, bool down) {
    // Index() maps codes from Count upward to slot 0, the slot of None, so unknown keys are
    // dropped here and ApplyKey gets a valid index.
    if (key == KeyCode::None || Index(key) == 0) return;
    queue_.push_back({Kind::Key, TouchPhase::Began, down, static_cast<int>(key), {}});
}

void InputSystem::FeedFocusLost() {
    queue_.push_back({Kind::FocusLost, TouchPhase::Canceled, false, 0, {}});
}

// Goes through the specific Feed calls, so a replayed event passes the same checks as a live one.
void InputSystem::Feed(const InputEvent& e) {
    switch (e.kind) {
        case Kind::Touch:
            FeedTouch(e.id, e.phase, e.position);
            break;
        case Kind::MouseButton:
            FeedMouseButton(e.id, e.down);
            break;
        case Kind::MousePosition:
            FeedMousePosition(e.position);
            break;
        case Kind::Key:
            FeedKey(static_cast<KeyCode>(e.id), e.down);
            break;
        case Kind::FocusLost:
            FeedFocusLost();
            break;
    }
}

void InputSystem::OnApplicationPause(bool paused) {
    // Only queued: the releases show at the next BeginFrame. Resuming feeds nothing, so a key
    // counts as held again only after a new press.
    if (paused) FeedFocusLost();
}

// ---- the frame ---------------------------------------------------------------------------------

void InputSystem::BeginFrame() {
    // Edges last one frame. They must be cleared before events are applied, because ApplyKey and
    // ApplyMouseButton read the down sets to tell whether a press belongs to this frame.
    keysDown_.reset();
    keysUp_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    // Touches that ended last frame are gone; the rest stand still until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        // Also takes touches out of Began, so an Ended held back last frame is now carried out
        // instead of being deferred again.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Releases held back from last frame come first, then what arrived since, in order.
    applying_.clear();
    // The swap leaves deferred_ empty, ready for what Apply holds back during this frame, while
    // the loop below walks a separate list.
    applying_.swap(deferred_);
    applying_.insert(applying_.end(), queue_.begin(), queue_.end());
    // Leaves out the deferred events: they follow from the recorded ones, so a replay produces
    // them again by itself.
    received_.assign(queue_.begin(), queue_.end());
    queue_.clear();
    for (const Pending& e : applying_) Apply(e);
    applying_.clear();
}

void InputSystem::Apply(const Pending& e) {
    switch (e.kind) {
        case Kind::Touch:
            ApplyTouch(e.id, e.phase, e.position);
            break;
        case Kind::MouseButton:
            ApplyMouseButton(e.id, e.down);
            break;
        case Kind::MousePosition:
            mousePosition_ = e.position;
            break;
        case Kind::Key:
            ApplyKey(static_cast<std::size_t>(e.id), e.down);
            break;
        case Kind::FocusLost:
            // Slot 0 belongs to None and is never held. A key pressed in this same frame is
            // deferred by ApplyKey and comes up in the next.
            for (std::size_t k = 1; k < keysHeld_.size(); ++k)
                if (keysHeld_.test(k)) ApplyKey(k, false);
            // Button 0 may be held by a finger. Cancelling that touch asks for the release again,
            // which ApplyMouseButton ignores once the button is up.
            for (int b = 0; b < kMouseButtons; ++b)
                if (mouseHeld_.test(static_cast<std::size_t>(b))) ApplyMouseButton(b, false);
            for (std::size_t i = 0; i < touches_.size(); ++i)
                if (touches_[i].phase != TouchPhase::Ended &&
                    touches_[i].phase != TouchPhase::Canceled)
                    ApplyTouch(touches_[i].fingerId, TouchPhase::Canceled, touches_[i].position);
            break;
    }
}

// Also finds touches that ended this frame, since they stay listed until the next BeginFrame. The
// pointer goes into touches_, so do not keep it past a change to the list.
Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void InputSystem::ApplyTouch(int fingerId, TouchPhase phase, Vec2 position) {
    Touch* t = FindTouch(fingerId);
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    if (ending) {
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
        if (t->phase == TouchPhase::Began) {
            // Seen as a press this frame; the release is applied at the start of the next.
            t->deltaPosition += position - t->position;
            // Moving the position now keeps the delta from counting twice. Down at x = 10 and up
            // at x = 14 before one frame shows Began with delta 4, then Ended with delta 0.
            t->position = position;
            deferred_.push_back({Kind::Touch, phase, false, fingerId, position});
            if (fingerId == mouseFinger_) mousePosition_ = position;
            return;
        }
        t->deltaPosition += position - t->position;
        t->position = position;
        t->phase = phase;
        if (fingerId == mouseFinger_) {
            // Set before the button is released, so the frame that reports button up also has the
            // position where the finger lifted.
            mousePosition_ = position;
            ApplyMouseButton(0, false);
            mouseFinger_ = -1;
        }
        return;
    }
    // Later moves of the finger in this frame come here too. Next frame the first deferred event
    // creates the touch and the others only move it.
    if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)) {
        // The finger id comes back in the frame it was lifted: it begins anew next frame.
        deferred_.push_back({Kind::Touch, TouchPhase::Began, false, fingerId, position});
        return;
    }
    if (!t) {
        // A finger we have not seen begin (a lost event) begins here.
        if (touches_.size() >= kMaxTouches) return;
        // Stored as Began even if the event was a Moved, so a new touch always starts with that
        // phase.
        touches_.push_back({fingerId, position, {}, TouchPhase::Began});
        // Only a newly added touch can take the mouse. When the driving finger lifts, fingers
        // already down do not inherit it.
        if (simulateMouseWithTouches && mouseFinger_ < 0) {
            mouseFinger_ = fingerId;
            mousePosition_ = position;
            ApplyMouseButton(0, true);
        }
        return;
    }
    // Summed, as several moves can arrive before one frame: x going 5, 8, 12 gives a delta of 7,
    // not 4.
    t->deltaPosition += position - t->position;
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    if (fingerId == mouseFinger_) mousePosition_ = position;
}

void InputSystem::ApplyMouseButton(int button, bool down) {
    const auto b = static_cast<std::size_t>(button);
    if (down) {
        if (mouseHeld_.test(b)) return;
        mouseHeld_.set(b);
        mouseDown_.set(b);
        return;
    }
    if (!mouseHeld_.test(b)) return;
    // Clearing the button now would hide the press. Pressed and released before one frame, it
    // reads down and held in that frame, then up and not held in the next.
    if (mouseDown_.test(b)) {
        deferred_.push_back({Kind::MouseButton, TouchPhase::Began, false, button, {}});
        return;
    }
    mouseHeld_.reset(b);
    mouseUp_.set(b);
}

void InputSystem::ApplyKey(std::size_t key, bool down) {
    if (down) {
        // Without this, a repeat would raise GetKeyDown again while the key stays held.
        if (keysHeld_.test(key)) return;  // key repeat
        keysHeld_.set(key);
        keysDown_.set(key);
        return;
    }
    if (!keysHeld_.test(key)) return;
    if (keysDown_.test(key)) {
        deferred_.push_back({Kind::Key, TouchPhase::Began, false, static_cast<int>(key), {}});
        return;
    }
    keysHeld_.reset(key);
    keysUp_.set(key);
}

// ---- queries -----------------------------------------------------------------------------------

const Touch& InputSystem::GetTouch(int index) const {
    // The count includes touches that ended this frame. The reference is good until the next
    // BeginFrame, which may erase or shift entries.
    if (index < 0 || index >= touchCount())
        throw OutOfRangeError("touch index " + std::to_string(index) + " is out of range (" +
                              std::to_string(touchCount()) + " touches)");
    return touches_[static_cast<std::size_t>(index)];
}

namespace {
// Lets the button queries answer false for an unknown number, where bitset::test would throw.
bool ButtonIndex(int button) {
    return button >= 0 && button < InputSystem::kMouseButtons;
}
}  // namespace

bool InputSystem::GetMouseButtonDown(int button) const {
    return ButtonIndex(button) && mouseDown_.test(static_cast<std::size_t>(button));
}
bool InputSystem::GetMouseButton(int button) const {
    return ButtonIndex(button) && mouseHeld_.test(static_cast<std::size_t>(button));
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return ButtonIndex(button) && mouseUp_.test(static_cast<std::size_t>(button));
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
    // Two keys for one direction count once and opposite directions cancel: Right and D give 1,
    // and adding A gives 0.
    auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b); };
    if (axis == "Horizontal")
        return float(held(KeyCode::RightArrow, KeyCode::D)) -
               float(held(KeyCode::LeftArrow, KeyCode::A));
    if (axis == "Vertical")
        return float(held(KeyCode::UpArrow, KeyCode::W)) -
               float(held(KeyCode::DownArrow, KeyCode::S));
    throw KeyNotFoundError("input axis '" + std::string(axis) + "' is not set up");
}

// ---- facade ------------------------------------------------------------------------------------

InputSystem& Input::System() {
    // Looked up on each call, so the facade keeps no reference to a particular engine's system.
    return Engine::Current().GetSystem<InputSystem>();
}
int Input::touchCount() {
    return System().touchCount();
}
Touch Input::GetTouch(int index) {
    // Returned by value, so a component may keep it after the system's own entry has changed or
    // gone.
    return System().GetTouch(index);
}
bool Input::GetMouseButtonDown(int button) {
    return System().GetMouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    return System().GetMouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System().GetMouseButtonUp(button);
}
Vec2 Input::mousePosition() {
    return System().mousePosition();
}
bool Input::GetKeyDown(KeyCode key) {
    return System().GetKeyDown(key);
}
bool Input::GetKey(KeyCode key) {
    return System().GetKey(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return System().GetKeyUp(key);
}
float Input::GetAxisRaw(std::string_view axis) {
    return System().GetAxisRaw(axis);
}
bool Input::touchSupported() {
    return System().touchSupported();
}

}  // namespace engine
