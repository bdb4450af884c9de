/*
 * Measures at start how far its object stands from the player in grid cells, then each frame adds
 * that offset to the player's grid position, clamps the sideways part to the current room and
 * glides towards the result in world space. Update does nothing until Start has filled the scene,
 * grid and player, and a frame without a current room leaves the object where it is.
 */
#include "game/ingame_scene/grid_follow_player.h"

#include "engine/core/requirements.h"
#include "engine/core/time.h"
#include "engine/math/smooth_damp.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"
#include "grids/world_grid.h"

namespace corvant::tessel::ingame_scene {

void GridFollowPlayer::Describe(engine::Fields& f) {
    f("border", border);
    f("fixateX", fixateX);
}

void GridFollowPlayer::Start() {
    auto* game = plinth::services::ServiceManager::Get<TesselGameService>();
    scene_ = game ? game->ActiveScene() : nullptr;
    if (!scene_ || !scene_->PlayerBody())
        engine::ThrowMissing(*this, "an active in-game scene with a player body");
    grid_ = &scene_->WorldGrid();
    player_ = scene_->PlayerBody();
    gridOffset_ = grid_->WorldToGrid(sceneObject().position()) - player_->Mover().GridPos();
}

void GridFollowPlayer::Update() {
    if (!scene_ || !grid_ || !player_) return;
    rooms::Room* room = scene_->CurrentRoom();
    if (!room) return;
    // Integer half: a room 9 wide at x 10 gives half 4, so with a border of 3 the allowed x runs
    // from 9 to 11.
    const int32_t half = room->Size().x / 2;
    const float left = border + static_cast<float>(room->Position().x - half);
    const float right = static_cast<float>(room->Position().x + half) - border;
    engine::Vec2 p = player_->Mover().GridPos() + gridOffset_;
    if (p.x < left)
        p.x = left;
    else if (p.x > right)
        p.x = right;
    engine::SceneObject& self = sceneObject();
    const engine::Vec3 current = self.position();
    engine::Vec3 w = grid_->GridToWorld(p);
    // Height stays as it is; with fixateX the sideways target is the current x, which makes the
    // clamp above irrelevant.
    engine::Vec3 target{fixateX ? current.x : w.x, current.y, w.z};
    // dampVel_ carries the glide's speed from one frame to the next, so it must not be reset
    // between calls.
    self.SetPosition(
        engine::SmoothDamp(current, target, dampVel_, kSmoothTime, engine::Time::deltaTime()));
}

}  // namespace corvant::tessel::ingame_scene
