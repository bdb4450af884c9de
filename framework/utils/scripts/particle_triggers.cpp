/*
 * Applies each particle command to one combined list, which Awake builds from the two configured
 * fields. Entries are references, checked before use, so systems destroyed later are skipped.
 */
#include "framework/utils/scripts/particle_triggers.h"

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::utils::scripts {

using engine::ParticleSystem;

void ParticleTriggers::Describe(engine::Fields& f) {
    f("system", system);
    f("extraSystems", extraSystems);
}

void ParticleTriggers::Awake() {
    if (!system) system = GetComponent<ParticleSystem>();
    // Cleared first so that a repeated call doesn't list systems twice; the main system goes last.
    allSystems.clear();
    for (const auto& s : extraSystems) allSystems.push_back(s);
    if (system) allSystems.push_back(system);
}

void ParticleTriggers::StopEmmiting() {
    for (const auto& s : allSystems)
        if (ParticleSystem* p = s.Get()) p->SetEmissionEnabled(false);
}

void ParticleTriggers::ResetParticles() {
    for (const auto& s : allSystems)
        if (ParticleSystem* p = s.Get()) {
            // Stopping comes first so that Play starts from a stopped system.
            p->Stop();
            p->Play();
        }
}

void ParticleTriggers::Emit(int count) {
    for (const auto& s : allSystems)
        if (ParticleSystem* p = s.Get()) p->Emit(count);
}

void ParticleTriggers::AutoFindSystems() {
    system = GetComponent<ParticleSystem>();
    extraSystems.clear();
    const engine::SceneObject& o = sceneObject();
    std::vector<ParticleSystem*> found;
    // The search starts at the children, which keeps this object's own system out of the extra
    // list. The combined list is left untouched until Awake runs.
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
        o.GetChild(i)->GetComponentsInChildren(found, true);
    for (ParticleSystem* p : found) extraSystems.push_back(p);
}

}  // namespace corvant::plinth::utils::scripts
