#include "framework/services/flags/flag_listeners/canvas_group_alpha_by_flags.h"

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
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
    tween_.Kill();
    engine::Ref<engine::CanvasGroup> target =
        &engine::Require(*this, cg_.Get(), "a CanvasGroup on its object");
    tween_ = engine::Tweens::To([target] { return target ? target->alpha() : 0.f; },
                                [target](float a) {
                                    if (target) target->SetAlpha(a);
                                },
                                alpha, duration)
                 .SetTarget(target.Get())
                 .SetLink(this);
}

}  // namespace corvant::plinth::services::flags::flag_listeners
