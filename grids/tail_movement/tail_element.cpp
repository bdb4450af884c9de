/*
 * Animates one tail piece with tweens and glides it after the grid position it is given. A single
 * tween handle serves growing and shrinking, and it is killed before each new tween so that two
 * never write the scale together.
 */
#include "grids/tail_movement/tail_element.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/smooth_damp.h"
#include "engine/tween/tweens.h"
#include "grids/tail_movement/grid_mover_tail.h"

namespace corvant::tail_movement {

using engine::Vec3;

void TailElement::Init(GridMoverTail& owner, grids::WorldGrid& grid,
                       std::shared_ptr<grids::GridMovementConfigs> configs) {
    owner_ = &owner;
    grid_ = &grid;
    configs_ = std::move(configs);
    scaling_.Kill();
    // The target scale is read before From sets the start to zero, so the piece grows to the scale
    // it had on entry.
    scaling_ = engine::Tweens::Scale(sceneObject(), sceneObject().localScale(), kGrowTime)
                   .From(Vec3{0, 0, 0});
}

void TailElement::Place(engine::Vec2 pos) {
    if (!grid_) return;
    targetPos_ = grid_->GridToWorld(pos);
    engine::SceneObject& o = sceneObject();
    const float smoothTime =
        configs_ ? configs_->smoothTime : grids::GridMovementConfigs{}.smoothTime;
    // dampVel_ carries the speed over from one frame's call to the next, which keeps the motion
    // smooth when the target changes.
    o.SetPosition(engine::SmoothDamp(o.position(), targetPos_, dampVel_, smoothTime,
                                     engine::Time::deltaTime()));
}

void TailElement::AnimateConsume(engine::Function<void()> callback) {
    scaling_.Kill();
    consumed_ = std::move(callback);
    scaling_ = engine::Tweens::Scale(sceneObject(), Vec3{0, 0, 0}, kConsumeTime).OnComplete([this] {
        // The callback runs while the element and its object still exist. An empty one is skipped,
        // and the object is destroyed either way.
        engine::Function<void()> done = std::move(consumed_);
        if (done) done();
        sceneObject().engine().Destroy(&sceneObject());
    });
}

}  // namespace corvant::tail_movement
