/*
 * Forwards a bool to the sibling animator's parameter named by id.
 */
#include "framework/utils/scripts/animator_bool_trigger.h"

#include "engine/assets/fields.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::utils::scripts {

void AnimatorBoolTrigger::SetValue(bool val) {
    // Looked up here and not at start, so a missing animator raises its error only when a value is
    // set.
    if (!animator_) animator_ = &engine::RequireSibling<engine::Animator>(*this);
    animator_->SetBool(id, val);
}

void AnimatorBoolTrigger::Describe(engine::Fields& f) {
    f.Required("id", id);
}

}  // namespace corvant::plinth::utils::scripts
