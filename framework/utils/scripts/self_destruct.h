// SelfDestruct: destroys its object a number of seconds of game time after it starts.
#pragma once

#include "engine/core/component.h"

namespace corvant::plinth::utils::scripts {

class SelfDestruct : public engine::Component {
  public:
    float wait = 5;

    void Describe(engine::Fields& f) override;
    void Start() override;
};

}  // namespace corvant::plinth::utils::scripts
