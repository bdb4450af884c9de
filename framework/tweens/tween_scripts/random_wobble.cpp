/*
 * Start schedules Init after a drawn delay, and Init builds the endless motion through the helpers
 * shared with Wobble. The initialized flag lets Init build only once and tells Stop whether
 * startPos holds a real position.
 */
#include "framework/tweens/tween_scripts/random_wobble.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::tweens::tween_scripts {

void RandomWobble::Describe(engine::Fields& f) {
    wobble_detail::DescribeMode(f, mode);
    f("autoStart", autoStart);
    f("delay", delay);
    f("offset", offset);
    f("halfPeriod", halfPeriod);
    f("loopsBeforeInterval", loopsBeforeInterval);
    f("appendedInterval", appendedInterval);
    f("prependedInterval", prependedInterval);
}

void RandomWobble::Start() {
    if (!autoStart) return;
    sceneObject().engine().routines().WaitThenDo(*this, delay.Value(), [this] { Init(); });
}

void RandomWobble::OnDestroy() {
    tween.Kill();
}

void RandomWobble::Init() {
    if (initialized) return;
    Build();
    initialized = true;
}

void RandomWobble::Build() {
    // The half period and both pauses are drawn once here, so all rounds of one build share them.
    tween =
        wobble_detail::Build(*this, mode, offset, halfPeriod.Value(), loopsBeforeInterval,
                             appendedInterval.Value(), prependedInterval.Value(), false, startPos);
}

void RandomWobble::ResetTween() {
    Stop();
    Build();
    // Makes a delayed Init that is still pending return without building a second sequence.
    initialized = true;
}

void RandomWobble::Stop() {
    tween.Kill();
    if (initialized) wobble_detail::Place(*this, mode, startPos);
}

}  // namespace corvant::plinth::tweens::tween_scripts
