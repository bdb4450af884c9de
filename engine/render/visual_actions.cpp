/*
 * Lets designer data emit particles, set animator parameters and call a few component methods.
 * RegisterVisualActions ties the names used in data to the types and methods; Describe then
 * exchanges an action's fields, and Run acts on its target.
 */
#include "engine/render/visual_actions.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace engine {

void EmitParticlesAction::Describe(Fields& f) {
    f.Required("target", target);
    f("count", count);
    // Zero passes; the check applies to loading only, not to a count set by code.
    if (f.loading() && count < 0) f.Fail("count cannot be negative");
}

void EmitParticlesAction::Run() {
    // Looked up at each run because the target may have gone since loading; that is logged and the
    // action does nothing.
    if (ParticleSystem* p = target.Get()) {
        p->Emit(count);
    } else {
        Log::Warning("EmitParticles: its particle system is gone");
    }
}

void SetAnimatorBoolAction::Describe(Fields& f) {
    f.Required("target", target);
    f.Required("parameter", parameter);
    f("value", value);
}

void SetAnimatorBoolAction::Run() {
    if (Animator* a = target.Get()) {
        a->SetBool(parameter, value);
    } else {
        Log::Warning("SetAnimatorBool: its animator is gone");
    }
}

void RegisterVisualActions() {
    SceneActionRegistry::Global().Register<EmitParticlesAction>("EmitParticles");
    SceneActionRegistry::Global().Register<SetAnimatorBoolAction>("SetAnimatorBool");
    auto& m = ComponentMethods::Global();
    m.Register<ParticleSystem>("Play", &ParticleSystem::Play);
    m.Register<ParticleSystem>("Clear", &ParticleSystem::Clear);
    // The cast selects the Stop that takes no arguments.
    m.Register<ParticleSystem>("Stop",
                               static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop));
    m.Register<Button>("Press", &Button::Press);
}

}  // namespace engine
