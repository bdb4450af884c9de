/*
 * Works out where the camera should be and how much it should show, then eases the shared pivot
 * and zoom toward that. Construction finds the running scene through the game service and measures
 * the offset between pivot and character; LateUpdate adds that offset to the character's grid
 * position, adjusts the result to the current room and smooths it. Positions are computed in grid
 * cells and turned into world units only at the end. The smoothing velocities live in CameraState,
 * so profiles of one controller share them.
 */
#include "game/ingame_scene/camera_module/camera_profile.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/math/smooth_damp.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "grids/world_grid.h"

namespace corvant::tessel::ingame_scene::camera_module {

void CameraProfile::Configs::Describe(engine::Fields& f) {
    f("size", size);
    f("border", border);
    f("lerpTime", lerpTime);
    f("clampByRoom", clampByRoom);
    f("fixateXOffset", fixateXOffset);
    f("fixateYOffset", fixateYOffset);
    f("gridOffset", gridOffset);
    f("fitRoomWidth", fitRoomWidth);
    f("widthMargin", widthMargin);
    f("maxFitSize", maxFitSize);
    // Written as a negated comparison so that NaN, for which >= is false, is caught too. The
    // checks apply only while loading.
    if (f.loading() && !(lerpTime >= 0)) f.Fail("lerpTime must not be negative");
    if (f.loading() && !(size > 0)) f.Fail("size must be above 0");
    if (f.loading() && !(widthMargin >= 0)) f.Fail("widthMargin must not be negative");
}

CameraProfile::CameraProfile(std::shared_ptr<CameraState> camera, Configs configsIn)
    : cameraState(std::move(camera)), configs(configsIn) {
    // Must come before Init, whose offset measurement reads the pivot's position.
    if (!cameraState || !cameraState->camera || !cameraState->pivot)
        throw engine::InvalidOperationError("a camera profile needs a camera and a pivot");
    Init();
}

void CameraProfile::Init() {
    plinth::services::ServiceManager* registry = plinth::services::ServiceManager::Instance();
    auto* game = registry ? registry->GetService<TesselGameService>() : nullptr;
    // A missing manager, game service or scene each ends as a null here, so one check covers all
    // three.
    TesselIngameScene* active = game ? game->ActiveScene() : nullptr;
    if (!active)
        throw engine::InvalidOperationError(
            "the camera needs the running in-game scene, and there is none yet");
    scene = active;
    grid = &active->WorldGrid();
    player = active->PlayerBody();
    if (!player)
        throw engine::InvalidOperationError("the camera needs the in-game scene's character");
    // Comes last because it uses the grid and the character set above.
    InitializeOffset();
}

void CameraProfile::InitializeOffset() {
    // With the pivot at cell (2, 5) and the character at (2, 3) the offset is (0, 2); once the
    // character reaches (4, 7), Target gives (4, 9). A fixed axis takes the configured value
    // instead of the measured one.
    gridOffset = grid->WorldToGrid(transform().position()) - player->Mover().GridPos();
    if (configs.fixateXOffset) gridOffset.x = configs.gridOffset.x;
    if (configs.fixateYOffset) gridOffset.y = configs.gridOffset.y;
}

engine::Vec2 CameraProfile::Target() const {
    return player->Mover().GridPos() + gridOffset;
}

float CameraProfile::ClampToRoom(float x, engine::Vec2Int roomPosition, engine::Vec2Int roomSize,
                                 float border) {
    // A room 10 wide at x 0 with border 3 gives limits -2 and 2, so x 4 becomes 2. The halving is
    // integer division: a width of 9 counts 4 cells to each side.
    const float left = border + static_cast<float>(roomPosition.x - roomSize.x / 2);
    const float right = static_cast<float>(roomPosition.x + roomSize.x / 2) - border;
    if (x < left) return left;
    if (x > right) return right;
    return x;
}

float CameraProfile::WidthFittingSize(int32_t roomWidth, float margin, float aspect) {
    // Ten cells with margin 0.5 at aspect 0.5 need (5 + 0.5) / 0.5 = 11. An aspect of 0 or less
    // gives 0, which leaves the configured size in force through the max in LateUpdate.
    return aspect > 0 ? (0.5f * static_cast<float>(roomWidth) + margin) / aspect : 0.f;
}

void CameraProfile::LateUpdate(float dt) {
    // The scene, its grid or the character can go before the camera when the scene unloads.
    if (!grid || !player || !cameraState->pivot || !cameraState->camera) return;
    engine::Vec2 target = Target();
    engine::Camera& camera = *cameraState->camera;
    float size = configs.size;
    if (rooms::Room* room = scene ? scene->CurrentRoom() : nullptr) {
        if (configs.clampByRoom)
            target.x = ClampToRoom(target.x, room->Position(), room->Size(), border());
        if (configs.fitRoomWidth) {
            const float fit =
                WidthFittingSize(room->Size().x, configs.widthMargin, camera.aspect());
            // With size 10, fit 11 and maxFitSize 10.5 the view stops at 10.5 and follows the
            // character, held by the walls even when clampByRoom is off.
            if (configs.maxFitSize > 0 && fit > configs.maxFitSize) {
                size = std::max(size, configs.maxFitSize);
                target.x = ClampToRoom(target.x, room->Position(), room->Size(), border());
            } else {
                // Replaces the followed x altogether, so the character's sideways movement no
                // longer moves the view.
                target.x = static_cast<float>(room->Position().x) + configs.gridOffset.x;
                size = std::max(size, fit);
            }
        }
    }

    engine::SceneObject& pivot = transform();
    pivot.SetPosition(engine::SmoothDamp(pivot.position(), grid->GridToWorld(target),
                                         cameraState->velocity, configs.lerpTime, dt));
    camera.SetOrthographicSize(engine::SmoothDamp(camera.orthographicSize(), size,
                                                  cameraState->zoomVelocity, configs.lerpTime, dt));
}

}  // namespace corvant::tessel::ingame_scene::camera_module
