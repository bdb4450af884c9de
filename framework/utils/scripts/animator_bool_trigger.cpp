/*
 * Passes a boolean to the animator on the same object, looking the animator up when the stored
 * reference is empty.
 */
#include "framework/utils/scripts/animator_bool_trigger.h"

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::utils::scripts {

void AnimatorBoolTrigger::SetValue(bool val) {
    if (!animator_) {
        animator_ = GetComponent<engine::Animator>();
        // A failed lookup leaves the reference empty, so the next call searches again.
        if (!animator_)
            throw engine::InvalidOperationError("AnimatorBoolTrigger on '" + sceneObject().name() +
                                                "' has no Animator on its object");
    }
    animator_->SetBool(id, val);
}

void AnimatorBoolTrigger::Describe(engine::Fields& f) {
    f.Required("id", id);
}

}  // namespace corvant::plinth::utils::scripts
