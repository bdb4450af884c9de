/*
 * Describes the three designer-wired trigger lists; the base call is needed for startingPoolSize
 * to be described as well.
 */
#include "framework/services/visual_effects/basic_poolable_visual_effect.h"

namespace corvant::plinth::services::visual_effects {

void BasicPoolableVisualEffect::Describe(engine::Fields& f) {
    PoolableVisualEffect::Describe(f);
    f("RunTriggers", RunTriggers);
    f("ActivateTriggers", ActivateTriggers);
    f("DeactivateTriggers", DeactivateTriggers);
}

}  // namespace corvant::plinth::services::visual_effects
