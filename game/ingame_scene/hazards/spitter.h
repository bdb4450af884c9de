// Spitter: a turret room item. On an endless loop it charges (its top rises and falls, with the
// charge sound), fires one projectile in each of its directions (with the fire sound), bounces
// and pauses. The loop begins when the spitter starts and runs until the spitter is destroyed
// (with its room), which also takes away the projectiles it has in flight.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "grids/direction.h"
#include "grids/world_grid.h"

namespace corvant::plinth::services::audio {
class AudioService;
}

namespace corvant::tessel::ingame_scene::hazards {

class SpitterProjectile;

class Spitter : public engine::Component {
  public:
    static constexpr engine::Vec3 kPunch{0.2f, -0.2f, 0.2f};
    static constexpr float kTopTravel = 1.f;

    std::vector<grids::Direction> directions;
    engine::Ref<engine::SceneObject> top;
    engine::TemplateRef projectilePrototype;
    engine::Ref<hazards::Hazard> hazard;
    float up = 0.4f;
    float down = 0.2f;
    float delay = 1.f;
    std::string chargeSoundId;
    std::string fireSoundId;
    float bounceDuration = 0.3f;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    float TotalTime() const { return up + down + delay; }
    hazards::Hazard* Hazard() const { return hazard.Get(); }
    // The grid its projectiles fly on (the running scene's, taken at start).
    grids::WorldGrid& Grid() const;
    engine::Sequence loop() const { return loop_; }

  private:
    void OnCharge();
    void OnHit();
    void Play(const std::string& soundId);

    engine::Ref<plinth::services::audio::AudioService> audioService_;
    engine::Ref<grids::WorldGrid> grid_;
    engine::Sequence loop_;
};

}  // namespace corvant::tessel::ingame_scene::hazards
