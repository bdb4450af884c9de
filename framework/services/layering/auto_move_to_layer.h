// AutoMoveToLayer: moves its object onto a layer of the layering service when it starts, keeping
// its world placement. Empty ids mean the default canvas and the canvas's default layer.
#pragma once

#include <string>

#include "engine/assets/fields.h"
#include "engine/core/component.h"

namespace corvant::plinth::services::layering {

class AutoMoveToLayer : public engine::Component {
  public:
    std::string canvasID;
    std::string layerID;

    void Describe(engine::Fields& f) override {
        f("canvasID", canvasID);
        f("layerID", layerID);
    }
    void Start() override { Move(); }
    void Move();
};

}  // namespace corvant::plinth::services::layering
