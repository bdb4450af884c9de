// ScriptPlayer: plays a SimScript into the running engine at the start of each frame, ahead of
// the input system, through the same feed calls a real backend uses. A swipe is a real finger
// stroke (a touch down, six quick moves, a release), fast enough for swipe recognisers; a stroke
// moves a finger at an even speed in real time, so each frame sees where it is by then, whatever
// the frame rate; a click presses and releases on the centre of the named UI object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/vec.h"
#include "platform/headless/sim_script.h"

namespace engine {
class Engine;
class FakeClock;
class SceneObject;
}  // namespace engine

namespace platform::headless {

class ScriptPlayer final : public engine::EngineSystem {
  public:
    // Strokes cover this many pixels per frame, this many frames (4800 px/s at 60 Hz).
    static constexpr float kSwipeStepPixels = 80;
    static constexpr int kSwipeSteps = 6;

    ScriptPlayer() = default;
    // Feeds `script` to `engine`'s input, jumping `clock` where the script says (may be null).
    void Play(engine::Engine& engine, SimScript script, engine::FakeClock* clock);

    int Priority() const override { return -2000; }  // before the input system applies its queue
    void BeginFrame() override;

    // Starts `e` now, as if the script held it for this frame (a program driving the game itself
    // uses this; Play must have been called).
    void Perform(const SimScriptEvent& e);
    // The object a click on `name` presses: a root of that name, else the first such object
    // under the roots, in hierarchy order; null when there is none.
    static engine::SceneObject* FindClickTarget(engine::Engine& engine, const std::string& name);

    bool quitRequested() const { return quit_; }
    // Problems met while playing (a click on an object that is not there), for the report.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    struct Scheduled {
        int64_t frame;
        int kind;  // 0 touch, 1 key up
        int finger;
        int phase;
        engine::Vec2 position;
        int key;
    };
    struct Stroke {
        int finger;
        engine::Vec2 from, delta;
        double start, duration;  // unscaled seconds
    };
    void Start(const SimScriptEvent& e);
    void MoveStrokes();
    void Schedule(int64_t frame, int kind, int finger, int phase, engine::Vec2 position, int key = 0);

    engine::Engine* engine_ = nullptr;
    engine::FakeClock* clock_ = nullptr;
    SimScript script_;
    std::size_t next_ = 0;
    std::vector<Scheduled> scheduled_;
    std::vector<Stroke> strokes_;
    std::vector<std::string> problems_;
    int nextSyntheticFinger_ = 100;
    bool quit_ = false;
};

}  // namespace platform::headless
