/*
 * Plays a scale punch that is measured from the scale stored in Awake.
 */
#include "framework/tweens/tween_scripts/punch.h"

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace corvant::plinth::tweens::tween_scripts {

void Punch::Describe(engine::Fields& f) {
    f("amount", amount);
    f("time", time);
    f("vibrato", vibrato);
    f("elasticity", elasticity);
}

void Punch::Awake() {
    baseScale_ = sceneObject().localScale();
}

void Punch::OnDestroy() {
    tween_.Kill();
}

void Punch::Run() {
    tween_.Kill();
    // Killing a punch midway can leave the scale at, say, 1.2; this also overwrites scale changes
    // made elsewhere since Awake.
    sceneObject().SetLocalScale(baseScale_);
    tween_ =
        engine::Tweens::PunchScale(sceneObject(), amount, time, vibrato, elasticity).SetLink(this);
}

}  // namespace corvant::plinth::tweens::tween_scripts
