// GridFollowPlayer: keeps an object at a fixed grid offset from the character, its sideways
// position held inside the current room less a border, gliding there with smooth-damp.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace corvant::grids {
class WorldGrid;
}
namespace corvant::tessel::ingame_scene::player_module {
class PlayerBody;
}

namespace corvant::tessel::ingame_scene {

class TesselIngameScene;

class GridFollowPlayer : public engine::Component {
  public:
    static constexpr float kSmoothTime = 0.1f;

    float border = 3;
    bool fixateX = false;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void Update() override;

  private:
    engine::Ref<TesselIngameScene> scene_;
    engine::Ref<grids::WorldGrid> grid_;
    engine::Ref<player_module::PlayerBody> player_;
    engine::Vec2 gridOffset_;
    engine::Vec3 dampVel_;
};

}  // namespace corvant::tessel::ingame_scene
