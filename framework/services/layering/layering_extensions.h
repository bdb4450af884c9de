// LayeringExtensions: moving UI objects onto layers.
#pragma once

namespace engine {
class SceneObject;
}

namespace corvant::plinth::services::layering {

class UILayer;

class LayeringExtensions {
  public:
    // Makes `obj` a child of the layer, keeping its world position, rotation and scale. A missing
    // layer (an id that names none) is a key-not-found error.
    static void MoveToLayer(engine::SceneObject& obj, UILayer* layer);
};

}  // namespace corvant::plinth::services::layering
