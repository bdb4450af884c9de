#include "game/ingame_scene/player_module/player_animator.h"

#include <cstdlib>

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace corvant::tessel::ingame_scene::player_module {

void PlayerAnimator::Describe(engine::Fields& f) {
    f.Required("mover", mover);
}

void PlayerAnimator::Awake() {
    baseRot_ = sceneObject().localEulerAngles();
}

void PlayerAnimator::Update() {
    const grids::GridMover* m = mover.Get();
    if (!m) return;
    const engine::Vec2 d = m->Direction();
    const engine::Vec2Int facing{static_cast<int32_t>(d.x), static_cast<int32_t>(d.y)};
    if (facing == direction_) return;
    direction_ = facing;
    float yaw;
    if (std::abs(facing.x) > std::abs(facing.y)) {
        yaw = facing.x < 0 ? -90.f : 90.f;
    } else if (facing.y <= -1) {
        yaw = -180.f;
    } else if (facing.y >= 1) {
        yaw = 1.f;  // one degree off the base, as the model was set up
    } else {
        return;
    }
    // A newer turn replaces one still running, so the two never fight over the rotation.
    turn_.Kill();
    turn_ =
        engine::Tweens::LocalRotate(sceneObject(), baseRot_ + engine::Vec3{0, yaw, 0}, kTurnTime);
}

}  // namespace corvant::tessel::ingame_scene::player_module
