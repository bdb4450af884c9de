/*
 * Builds one round of turns and wraps it in a sequence, which Rotate replaces and OnDestroy kills.
 */
#include "framework/tweens/tween_scripts/spin.h"

#include "engine/assets/fields.h"
#include "engine/tween/tweens.h"

namespace corvant::plinth::tweens::tween_scripts {

void Spin::Describe(engine::Fields& f) {
    f("autoStart", autoStart);
    f("loops", loops);
    f("spin", spin);
    f("axis", axis);
    f("period", period);
    f("loopsBeforeDelay", loopsBeforeDelay);
    f("delay", delay);
    f.Enum("mode", mode, {{"Clockwise", 0}, {"CounterClockwise", 1}});
    f("ease", ease);
}

void Spin::Start() {
    if (autoStart) Rotate();
}

void Spin::OnDestroy() {
    tween.Kill();
}

void Spin::Rotate() {
    tween.Kill();
    const float angle = mode == Mode::Clockwise ? spin : -spin;
    // With axis (0, 1, 0) and spin 360, CounterClockwise turns by (0, -360, 0). The axis is not
    // normalised, so a length of 2 doubles the angle.
    engine::Tween turn = engine::Tweens::LocalRotateBy(sceneObject(), axis * angle, period)
                             .SetEase(ease)
                             .SetLoops(loopsBeforeDelay, engine::LoopType::Restart);
    // The turn's own loop count is taken by loopsBeforeDelay; the sequence around it carries the
    // endless repeat.
    tween = engine::Tweens::NewSequence().Append(turn).SetLink(this);
    if (loops) tween.SetLoops(-1);
}

}  // namespace corvant::plinth::tweens::tween_scripts
