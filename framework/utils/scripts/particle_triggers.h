// ParticleTriggers: switches a group of particle systems together (its own system, by default
// the one on its object, and any extra ones), for designer lists and effect code.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace corvant::plinth::utils::scripts {

class ParticleTriggers : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> system;
    std::vector<engine::Ref<engine::ParticleSystem>> extraSystems;
    // extraSystems followed by system, built when the object is created.
    std::vector<engine::Ref<engine::ParticleSystem>> allSystems;

    // Switches off the emission of every system (live particles finish their lives).
    void StopEmmiting();
    // Stops and then plays every system.
    void ResetParticles();
    void Emit(int count);
    // Designer tool: the own system, and every system among the children and their descendants.
    void AutoFindSystems();

    void Describe(engine::Fields& f) override;
    void Awake() override;
};

}  // namespace corvant::plinth::utils::scripts
