// HazardSound: sets the volume of the danger music ("DangerBGMVolume" of the audio service's
// mixer) every frame from the grid distance between the character and its own object: minVol at
// minVolumeDistance cells or more, maxVol at maxVolumeDistance or less, shaped by a curve.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/curve.h"
#include "grids/world_grid.h"

namespace corvant::plinth::services::audio {
class AudioService;
}

namespace corvant::tessel::ingame_scene::player_module {
class PlayerBody;
}

namespace corvant::tessel::ingame_scene::hazards {

class HazardSound : public engine::Component {
  public:
    static constexpr const char* kParameter = "DangerBGMVolume";

    float maxVolumeDistance = 1;
    float minVolumeDistance = 5;
    bool ignoreX = false;
    bool ignoreY = false;
    engine::Curve curve;
    float minVol = -80;
    float maxVol = 20;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void Update() override;

    // The volume for a distance of `d` cells.
    float VolumeAt(float d) const;

  private:
    engine::Ref<plinth::services::audio::AudioService> audioService_;
    engine::Ref<grids::WorldGrid> grid_;
    engine::Ref<player_module::PlayerBody> player_;
};

}  // namespace corvant::tessel::ingame_scene::hazards
