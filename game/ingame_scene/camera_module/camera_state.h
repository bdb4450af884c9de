// CameraState: what every camera profile of one controller moves and shares: the camera, the
// pivot it hangs from, and the two smoothing velocities, so that a switch of profile carries the
// motion on instead of starting it again.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"

namespace corvant::tessel::ingame_scene::camera_module {

class CameraState {
  public:
    CameraState(engine::Camera& cameraIn, engine::SceneObject& pivotIn)
        : camera(&cameraIn), pivot(&pivotIn) {}

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> pivot;
    engine::Vec3 velocity;   // the pivot's smoothing state
    float zoomVelocity = 0;  // the orthographic size's smoothing state
};

}  // namespace corvant::tessel::ingame_scene::camera_module
