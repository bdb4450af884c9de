/*
 * Holds its scale tween in tween_, so that a new Run or the component's destruction ends the one
 * still playing.
 */
#include "framework/tweens/tween_scripts/set_scale.h"

#include "engine/assets/fields.h"
#include "engine/tween/tweens.h"

namespace corvant::plinth::tweens::tween_scripts {

void SetScale::Describe(engine::Fields& f) {
    f("scale", scale);
    f("time", time);
}

void SetScale::OnDestroy() {
    tween_.Kill();
}

void SetScale::Run() {
    tween_.Kill();
    tween_ = engine::Tweens::Scale(sceneObject(), scale, time).SetLink(this);
}

}  // namespace corvant::plinth::tweens::tween_scripts
