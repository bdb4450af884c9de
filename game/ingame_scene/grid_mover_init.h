// GridMoverInit: puts the mover of its object on the running scene's grid when it starts.
#pragma once

#include "engine/core/component.h"

namespace corvant::tessel::ingame_scene {

class GridMoverInit : public engine::Component {
  public:
    void Start() override;
};

}  // namespace corvant::tessel::ingame_scene
