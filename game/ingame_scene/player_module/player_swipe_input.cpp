#include "game/ingame_scene/player_module/player_swipe_input.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"

namespace corvant::tessel::ingame_scene::player_module {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

void PlayerSwipeInput::Describe(engine::Fields& f) {
    f("maxbuffer", maxbuffer);
    f("minFrames", minFrames);
    f("SwipeThreshold", SwipeThreshold);
    if (f.loading() && (maxbuffer < 2 || minFrames < 2 || minFrames > maxbuffer))
        f.Fail("a swipe needs 2 <= minFrames <= maxbuffer");
}

void PlayerSwipeInput::Awake() {
    // Room for one sample more than kept, so steady swiping never grows the buffers.
    TouchBuffer_.reserve(static_cast<std::size_t>(maxbuffer) + 1);
    TimeBuffer_.reserve(static_cast<std::size_t>(maxbuffer) + 1);
}

void PlayerSwipeInput::Reset() {
    currentDelta_ = currentDeltaPivot_ = StartTouch_ = SwipeDelta_ = Vec2{};
    isDragging_ = false;
    TouchBuffer_.clear();
    TimeBuffer_.clear();
}

void PlayerSwipeInput::Update() {
    tap_ = SwipeLeft_ = SwipeRight_ = SwipeUp_ = SwipeDown_ = false;

    // A finger lifted before enough frames passed still judges its stroke, with the lift point
    // as its last sample: on a slow device a short flick spans only two or three frames.
    bool lifted = false;
    if (Input::GetMouseButtonDown(0)) {
        isDragging_ = true;
        tap_ = true;
        StartTouch_ = Input::mousePosition();
    } else if (Input::GetMouseButtonUp(0)) {
        lifted = isDragging_;
        if (!lifted) Reset();
    }
    const int touches = Input::touchCount();
    if (touches > 0) {
        const TouchPhase phase = Input::GetTouch(0).phase;
        if (phase == TouchPhase::Began) {
            isDragging_ = true;
            tap_ = true;
        } else if (phase == TouchPhase::Ended) {
            lifted = isDragging_;
            if (!lifted) Reset();
        } else if (phase == TouchPhase::Canceled) {
            lifted = false;
            Reset();
        }
    }
    if (lifted) {
        SwipeDelta_ = Vec2{};
        Sample(std::min(2, minFrames));
        const Vec2 last = SwipeDelta_;
        Reset();
        SwipeDelta_ = last;
        SetFlags();
        return;
    }
    if (!isDragging_) return;

    Timer_ += engine::Time::deltaTime();
    SwipeDelta_ = Vec2{};
    if (touches > 0 || Input::GetMouseButton(0)) {
        // A finger that landed and moved before this frame is buffered from where it landed,
        // as of the last frame, so the start of a quick flick is not lost.
        if (touches > 0 && Input::GetTouch(0).phase == TouchPhase::Began &&
            Input::GetTouch(0).deltaPosition != Vec2{}) {
            TouchBuffer_.push_back(Input::GetTouch(0).position - Input::GetTouch(0).deltaPosition);
            TimeBuffer_.push_back(engine::Time::time() - engine::Time::deltaTime());
        }
        Sample(minFrames);
        if (Timer_ > kMouseDragTimeout && touches == 0) {
            Reset();
            Timer_ = 0;
        }
        engine::Log::Info("SwipeDelta - {0}", SwipeDelta_);
    }
    SetFlags();
}

void PlayerSwipeInput::SetFlags() {
    const Vec2 d = SwipeDelta_;
    if (std::abs(d.x) > std::abs(d.y)) {
        SwipeLeft_ = d.x < 0;
        SwipeRight_ = d.x > 0;
    } else {
        SwipeDown_ = d.y < 0;
        SwipeUp_ = d.y > 0;
    }
    sidewaysSwipes_ += SwipeLeft_ || SwipeRight_;
    verticalSwipes_ += SwipeUp_ || SwipeDown_;
}

void PlayerSwipeInput::Sample(int32_t fewestSamples) {
    TouchBuffer_.push_back(Input::touchCount() > 0 ? Input::GetTouch(0).position
                                                   : Input::mousePosition());
    TimeBuffer_.push_back(engine::Time::time());
    if (TouchBuffer_.size() > static_cast<std::size_t>(maxbuffer)) {
        TouchBuffer_.erase(TouchBuffer_.begin());
        TimeBuffer_.erase(TimeBuffer_.begin());
    }
    float elapsed = 0;
    if (TouchBuffer_.size() > 1) {
        currentDeltaPivot_ = TouchBuffer_.back() - TouchBuffer_.front();
        currentDelta_ = std::abs(currentDeltaPivot_.x) > std::abs(currentDeltaPivot_.y)
                            ? Vec2{currentDeltaPivot_.x, 0}
                            : Vec2{0, currentDeltaPivot_.y};
        elapsed = TimeBuffer_.back() - TimeBuffer_.front();
    }
    // Samples that took no game time (the game paused) make no swipe.
    if (elapsed <= 0) return;
    // Reference pixels a second; the buffer keeps screen pixels, where an exact diagonal stays
    // exact.
    const engine::Vec2Int screen =
        sceneObject().engine().GetSystem<engine::RenderSystem>().screenSize();
    const float speed =
        (currentDeltaPivot_ / elapsed).Magnitude() / engine::Canvas::ReferenceScale(screen);
    if (TouchBuffer_.size() >= static_cast<std::size_t>(fewestSamples) &&
        speed > static_cast<float>(SwipeThreshold)) {
        SwipeDelta_ = currentDelta_;
        TouchBuffer_.clear();
        TimeBuffer_.clear();
    }
}

}  // namespace corvant::tessel::ingame_scene::player_module
