/*
 * Starts one wait per configured trigger when the object awakes, each ending in a key frame or the
 * completion of the sibling BasicVisualEffect.
 */
#include "framework/services/visual_effects/helpers/visual_effect_trigger.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::services::visual_effects::helpers {

void VisualEffectTrigger::Trigger::Describe(engine::Fields& f) {
    f.Enum("trigger", trigger, {{"KeyFrame", 0}, {"Complete", 1}});
    if (f.Enter("waitTime", false)) {
        f.Visit(waitTime);
        if (f.loading() && !(waitTime >= 0)) f.Fail("expected a time of 0 seconds or more");
        f.Leave();
    }
}

void VisualEffectTrigger::Describe(engine::Fields& f) {
    f("triggers", triggers);
}

void VisualEffectTrigger::Awake() {
    fx_ = &engine::RequireSibling<BasicVisualEffect>(*this);
    engine::Routines& routines = sceneObject().engine().routines();
    for (const Trigger& t : triggers) {
        // Waits are not chained: times of 0.5 and 2 fire 0.5 and 2 seconds after Awake, whatever
        // their order in the list. The type is copied because t is a reference that ends with the
        // loop.
        routines.WaitThenDo(*this, t.WaitTime(), [this, type = t.trigger] {
            BasicVisualEffect* effect = fx_.Get();
            // An earlier trigger may have completed the effect and so destroyed it.
            if (!effect) return;
            if (type == TriggerType::KeyFrame)
                effect->OnKeyframe();
            else
                effect->Complete();
        });
    }
}

}  // namespace corvant::plinth::services::visual_effects::helpers
