/*
 * Carries one tail piece through its life in the scene: it grows in through a timed routine, is
 * moved towards a grid position one frame at a time, and finally shrinks and destroys its own
 * object. Init has to come first, since Place does nothing without a grid. Growing and shrinking
 * share one routine handle, so starting either stops the other.
 */
#include "grids/tail/tail_element.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/math/smooth_damp.h"
#include "grids/tail/grid_mover_tail.h"

namespace corvant::tail_movement {

using engine::Vec3;

void TailElement::Init(GridMoverTail& owner, grids::WorldGrid& grid,
                       std::shared_ptr<grids::GridMovementConfigs> configs) {
    owner_ = &owner;
    grid_ = &grid;
    configs_ = std::move(configs);
    // Read before the routine starts, because its steps overwrite the local scale.
    fullScale_ = sceneObject().localScale();
    engine::Routines& routines = sceneObject().engine().routines();
    routines.Stop(scaling_);
    scaling_ = routines.LerpOverTime(
        *this, [this](float t) { sceneObject().SetLocalScale(fullScale_ * t); }, kGrowTime, 0.f,
        1.f);
}

void TailElement::Place(engine::Vec2 pos) {
    if (!grid_) return;
    targetPos_ = grid_->GridToWorld(pos);
    engine::SceneObject& o = sceneObject();
    const float smoothTime =
        configs_ ? configs_->smoothTime : grids::GridMovementConfigs{}.smoothTime;
    o.SetPosition(engine::SmoothDamp(o.position(), targetPos_, dampVel_, smoothTime,
                                     engine::Time::deltaTime()));
}

void TailElement::AnimateConsume(engine::Function<void()> callback) {
    engine::Routines& routines = sceneObject().engine().routines();
    routines.Stop(scaling_);
    // Shrinking starts from the scale reached so far: with a full scale of 2 and growth stopped at
    // t = 0.5, it runs from 1 to 0 without jumping up to 2.
    const Vec3 from = sceneObject().localScale();
    scaling_ = routines.LerpOverTime(
        *this, [this, from](float t) { sceneObject().SetLocalScale(from * t); }, kConsumeTime, 1.f,
        0.f,
        [this, done = std::move(callback)] {
            done();
            sceneObject().engine().Destroy(&sceneObject());
        });
}

}  // namespace corvant::tail_movement
