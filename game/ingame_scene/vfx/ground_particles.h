// GroundParticles: sizes the ground effects under the rooms to the current room (or the next one)
// whenever the character passes into a new room.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"

namespace corvant::tessel::ingame_scene {
class TesselIngameScene;
}

namespace corvant::tessel::ingame_scene::vfx {

class GroundParticles : public engine::Component {
  public:
    bool isNext = false;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;
    void UpdateSizes();

  private:
    engine::Ref<TesselIngameScene> gameScene_;
    std::vector<engine::Ref<engine::ParticleSystem>> systems_;
    engine::EventToken token_;
};

}  // namespace corvant::tessel::ingame_scene::vfx
