/*
 * Makes the visual effects usable from data: component types go into the registry the caller
 * passes in, while callable methods and the scene action go into global ones. The strings are the
 * names by which designers' data reaches this code, so changing one cuts off the data that uses
 * it.
 */
#include "framework/services/visual_effects/register_vfx_components.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_event.h"
#include "framework/services/visual_effects/basic_poolable_visual_effect.h"
#include "framework/services/visual_effects/basic_visual_effect.h"
#include "framework/services/visual_effects/completion_timer.h"
#include "framework/services/visual_effects/helpers/run_effect_action.h"
#include "framework/services/visual_effects/helpers/visual_effect_trigger.h"
#include "framework/services/visual_effects/vfx_service.h"
#include "framework/services/visual_effects/visual_effect_base.h"

namespace corvant::plinth::services::visual_effects {

void RegisterVfxComponents(engine::ComponentRegistry& registry) {
    registry.Register<VfxService>();
    registry.Register<BasicPoolableVisualEffect>();
    registry.Register<BasicVisualEffect>();
    registry.Register<CompletionTimer>();
    registry.Register<helpers::VisualEffectTrigger>();

    // This registry is global, so running the function for a second component registry adds the
    // same method entries again.
    auto& methods = engine::ComponentMethods::Global();
    // Effects placed on templates and objects are run by designers' call lists.
    methods.Register<VisualEffectBase>("Run", &VisualEffectBase::Run);
    // Registered separately for the pooled and the non-pooled class because VisualEffectBase
    // declares no OnKeyframe or OnComplete. Run is virtual there, so its single entry reaches each
    // override.
    methods.Register<BasicPoolableVisualEffect>("OnKeyframe",
                                                &BasicPoolableVisualEffect::OnKeyframe);
    methods.Register<BasicPoolableVisualEffect>("OnComplete",
                                                &BasicPoolableVisualEffect::OnComplete);
    methods.Register<BasicVisualEffect>("OnKeyframe", &BasicVisualEffect::OnKeyframe);
    methods.Register<BasicVisualEffect>("OnComplete", &BasicVisualEffect::OnComplete);
    methods.Register<CompletionTimer>("Run", &CompletionTimer::Run);
    engine::SceneActionRegistry::Global().Register<helpers::RunEffectAction>("RunEffect");
}

}  // namespace corvant::plinth::services::visual_effects
