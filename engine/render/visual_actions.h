// Scene-event actions of the visual components, for designer lists:
//   { "action": "EmitParticles", "target": "Sparks#ParticleSystem", "count": 12 }
//   { "action": "SetAnimatorBool", "target": "Model#Animator", "parameter": "Walking", "value":
//   true }
// (Playing, stopping and clearing particles are "Call" actions: "Play", "Stop", "Clear".)
#pragma once

#include <string>

#include "engine/assets/scene_event.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"

namespace engine {

class EmitParticlesAction final : public SceneAction {
  public:
    Ref<ParticleSystem> target;
    int32_t count = 1;
    void Describe(Fields& f) override;
    void Run() override;
};

class SetAnimatorBoolAction final : public SceneAction {
  public:
    Ref<Animator> target;
    std::string parameter;
    bool value = true;
    void Describe(Fields& f) override;
    void Run() override;
};

// Registers the visual components' scene actions and their "Call" methods.
void RegisterVisualActions();

}  // namespace engine
