/*
 * Runs one alpha tween at a time on a canvas group that is either set beforehand or looked up in
 * Awake.
 */
#include "framework/tweens/tween_scripts/fade.h"

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"

namespace corvant::plinth::tweens::tween_scripts {

void Fade::Describe(engine::Fields& f) {
    f("cg", cg);
    f("time", time);
    f("target", target);
}

void Fade::Awake() {
    if (!cg) cg = GetComponent<engine::CanvasGroup>();
}

void Fade::OnDestroy() {
    tween_.Kill();
}

void Fade::Run() {
    // The lookup in Awake can come back empty, and the group is dereferenced below.
    if (!cg) engine::ThrowMissing(*this, "a CanvasGroup to fade");
    tween_.Kill();
    tween_ = engine::UiTweens::Fade(*cg, target, time).SetLink(this);
}

}  // namespace corvant::plinth::tweens::tween_scripts
