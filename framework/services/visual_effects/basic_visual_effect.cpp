/*
 * Describes the designer's trigger lists and raises key frames, code listeners first, so
 * KeyframeTriggers run after whatever those listeners changed.
 */
#include "framework/services/visual_effects/basic_visual_effect.h"

namespace corvant::plinth::services::visual_effects {

void BasicVisualEffect::Describe(engine::Fields& f) {
    f("RunTriggers", RunTriggers);
    f("KeyframeTriggers", KeyframeTriggers);
}

void BasicVisualEffect::OnKeyframe() {
    FireKeyframe();
    KeyframeTriggers.Invoke();
}

}  // namespace corvant::plinth::services::visual_effects
