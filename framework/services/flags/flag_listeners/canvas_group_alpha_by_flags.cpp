/*
 * Fades a canvas group by tweening its alpha through a getter and a setter. Awake finds the group,
 * and both reactions go through FadeTo, which keeps one tween at a time.
 */
#include "framework/services/flags/flag_listeners/canvas_group_alpha_by_flags.h"

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace corvant::plinth::services::flags::flag_listeners {

void CanvasGroupAlphaByFlags::Describe(engine::Fields& f) {
    FlagListenerBehaviour::Describe(f);
    f("alphaWhenRaised", alphaWhenRaised);
    f("alphaWhenLowered", alphaWhenLowered);
    f("raiseTransitionTime", raiseTransitionTime);
    f("lowerTransitionTime", lowerTransitionTime);
}

void CanvasGroupAlphaByFlags::Awake() {
    cg_ = GetComponent<engine::CanvasGroup>();
}

void CanvasGroupAlphaByFlags::FadeTo(float alpha, float duration) {
    // Stopped first, so the old tween no longer writes the alpha. With the default values, a raise
    // that interrupts the fade down at 0.97 goes from 0.97 up to 1.
    tween_.Kill();
    engine::CanvasGroup* group = cg_.Get();
    if (!group)
        throw engine::InvalidOperationError("CanvasGroupAlphaByFlags on '" + sceneObject().name() +
                                            "' has no CanvasGroup on its object");
    // Both lambdas capture this Ref and test it on each call; a step that finds it empty reads 0
    // and writes nothing.
    engine::Ref<engine::CanvasGroup> target = group;
    tween_ = engine::Tweens::To([target] { return target ? target->alpha() : 0.f; },
                                [target](float a) {
                                    if (target) target->SetAlpha(a);
                                },
                                alpha, duration)
                 .SetTarget(group)
                 .SetLink(this);
}

}  // namespace corvant::plinth::services::flags::flag_listeners
