// PlayerSwipeInput: the character's swipe steering on touch devices. It buffers the pointer's
// last positions while a finger (or the mouse button) is down and recognises a swipe when the
// pointer has moved fast enough over the last samples; its Direction is the swipe's dominant axis
// in the frame it is recognised, and zero otherwise. One long drag can make several swipes.
// Speeds count in reference pixels (a 1080x1920 layout matched to the screen, as the canvases
// are), so the threshold is the same speed across the screen on a 1x window and a 3x phone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "grids/i_grid_direction_provider.h"

namespace corvant::tessel::ingame_scene::player_module {

class PlayerSwipeInput : public engine::Component, public grids::IGridDirectionProvider {
  public:
    // How long a mouse drag may last before it is dropped (fingers are kept).
    static constexpr float kMouseDragTimeout = 0.2f;

    int32_t maxbuffer = 10;
    int32_t minFrames = 5;
    // Reference pixels per second a swipe must exceed.
    int32_t SwipeThreshold = 2500;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void Update() override;

    engine::Vec2 Direction() const override { return SwipeDelta_; }
    bool GetTap() const { return tap_; }
    engine::Vec2 GetSwipeDelta() const { return SwipeDelta_; }
    bool GetSwipeLeft() const { return SwipeLeft_; }
    bool GetSwipeRight() const { return SwipeRight_; }
    bool GetSwipeUp() const { return SwipeUp_; }
    bool GetSwipeDown() const { return SwipeDown_; }
    bool isDragging() const { return isDragging_; }
    std::size_t BufferedSamples() const { return TouchBuffer_.size(); }
    // Swipes recognised so far, left or right and up or down (for the browser's debug hook).
    int32_t SidewaysSwipes() const { return sidewaysSwipes_; }
    int32_t VerticalSwipes() const { return verticalSwipes_; }

  private:
    void Reset();
    // Buffers the pointer and recognises a swipe once the buffer holds `fewestSamples`.
    void Sample(int32_t fewestSamples);
    void SetFlags();

    bool tap_ = false, SwipeLeft_ = false, SwipeRight_ = false, SwipeUp_ = false,
         SwipeDown_ = false;
    bool isDragging_ = false;
    int32_t sidewaysSwipes_ = 0, verticalSwipes_ = 0;
    float Timer_ = 0;
    engine::Vec2 StartTouch_;
    engine::Vec2 SwipeDelta_;
    engine::Vec2 currentDelta_;
    engine::Vec2 currentDeltaPivot_;
    std::vector<engine::Vec2> TouchBuffer_;  // oldest first
    std::vector<float> TimeBuffer_;
};

}  // namespace corvant::tessel::ingame_scene::player_module
