// IHittable: something a hazard kills when it touches it: the character's body, which dies, and
// spitter projectiles, which fall apart.
#pragma once

namespace corvant::tessel::ingame_scene::hazards {
class Hazard;
}

namespace corvant::tessel::ingame_scene::player_module {

class IHittable {
  public:
    virtual ~IHittable() = default;
    virtual void HitBy(hazards::Hazard& hazard) = 0;
};

}  // namespace corvant::tessel::ingame_scene::player_module
