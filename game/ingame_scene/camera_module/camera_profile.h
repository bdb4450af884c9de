// CameraProfile: one framing of the game camera. Each frame it glides the pivot toward the
// character's grid position plus a fixed grid offset, with the sideways position held inside the
// current room less a border, and glides the orthographic size toward its own size. The offset
// is measured once, from where the pivot stands when the profile is made. A profile that fits
// the room's width centres the view on the room and widens it (never narrows it below its size)
// so that the whole room and a margin of `widthMargin` cells on each side stay on the screen,
// whatever the screen's shape, up to `maxFitSize` (when above 0): a room wider than that is
// followed along with the character, inside its walls, so that a wide room does not shrink it.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "game/ingame_scene/camera_module/camera_state.h"

namespace engine {
class Fields;
}
namespace corvant::grids {
class WorldGrid;
}
namespace corvant::tessel::ingame_scene {
class TesselIngameScene;
}
namespace corvant::tessel::ingame_scene::player_module {
class PlayerBody;
}

namespace corvant::tessel::ingame_scene::camera_module {

class CameraProfile {
  public:
    struct Configs {
        float size = 10;
        float border = 3;
        float lerpTime = 0.1f;
        bool clampByRoom = true;
        bool fixateXOffset = false;
        bool fixateYOffset = false;
        engine::Vec2 gridOffset;
        bool fitRoomWidth = false;
        float widthMargin = 0.5f;
        float maxFitSize = 0;

        void Describe(engine::Fields& f);
    };

    // Reads the running scene from the game service; an InvalidOperationError when no scene,
    // grid or character is there yet.
    CameraProfile(std::shared_ptr<CameraState> camera, Configs configs);

    void Init();
    void Activate() {}
    // One frame of `dt` seconds: pivot and size one smoothing step nearer their targets.
    void LateUpdate(float dt);

    // Where the pivot heads for, in grid cells, before the room holds it.
    engine::Vec2 Target() const;
    // `x` held between the room's side walls less `border`. When the room is narrower than twice
    // the border the limits cross: below the left limit gives the left limit, anything else the
    // right one.
    static float ClampToRoom(float x, engine::Vec2Int roomPosition, engine::Vec2Int roomSize,
                             float border);
    // The orthographic size (half the view's height) that shows `roomWidth` cells and `margin`
    // more on each side on a screen of `aspect` (width over height).
    static float WidthFittingSize(int32_t roomWidth, float margin, float aspect);

    std::shared_ptr<CameraState> cameraState;
    Configs configs;
    engine::Ref<TesselIngameScene> scene;
    engine::Ref<grids::WorldGrid> grid;
    engine::Ref<player_module::PlayerBody> player;
    engine::Vec2 gridOffset;

  private:
    void InitializeOffset();
    engine::SceneObject& transform() const { return *cameraState->pivot; }
    float border() const { return configs.border; }
};

}  // namespace corvant::tessel::ingame_scene::camera_module
