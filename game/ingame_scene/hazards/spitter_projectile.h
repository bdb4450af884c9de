// SpitterProjectile: what a spitter fires. It rises out of the ground segment by segment, flies
// straight along the grid once shot, kills the character on touch (through its own hazards), and
// falls apart segment by segment when it touches any hazard other than its own, its spitter's or
// another projectile's. A projectile that has flown out of every live room (by more than two
// cells) is taken away, so a long match never piles them up. Projectiles come from the scene's
// SpitterProjectilePool: each spawn starts one afresh, and taking one away returns it there.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "framework/pooling/i_poolable.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/player_module/i_hittable.h"
#include "game/ingame_scene/projectile_segment.h"
#include "grids/direction.h"
#include "grids/grid_mover.h"

namespace corvant::tessel::ingame_scene::hazards {

class Spitter;

class SpitterProjectile : public engine::Component,
                          public player_module::IHittable,
                          public plinth::pooling::IPoolable<SpitterProjectile> {
  public:
    static constexpr float kRiseTime = 0.25f;
    static constexpr float kRiseFromHeight = -0.5f;
    static constexpr float kFallTime = 0.1f;
    // How far outside the live rooms a projectile may fly before it is removed.
    static constexpr int32_t kStrayMargin = 2;

    std::vector<engine::Ref<Hazard>> hazards;
    engine::Ref<grids::GridMover> gridMover;
    std::vector<engine::Ref<ProjectileSegment>> segments;

    void Describe(engine::Fields& f) override;
    void Awake() override;
    void OnSpawned() override;
    void OnDespawned() override;
    void OnBuilt(plinth::pooling::ObjectPool<SpitterProjectile>& pool) override { pool_ = &pool; }

    // Flies from where it stands in `direction`, on the spitter's grid.
    void ShootFrom(Spitter& spitter, grids::Direction direction);
    void HitBy(Hazard& hazard) override;
    // Takes the projectile away (back to its pool).
    void Remove();

    bool alive() const { return alive_; }
    // The spitter that shot it, while it flies.
    Spitter* firedBy() const { return firedBy_.Get(); }
    const std::vector<engine::Ref<Hazard>>& exceptions() const { return exceptions_; }

  private:
    friend class SpitterProjectilePool;
    struct RestPose {
        float y, scaleY;
    };

    bool IsException(const Hazard& hazard) const;
    void OnGridPosChanged(engine::Vec2Int from, engine::Vec2Int to);
    void Rise();

    std::vector<engine::Ref<Hazard>> exceptions_;
    std::vector<RestPose> restPoses_;  // each segment's as built
    bool alive_ = false;
    bool recyclePending_ = false;
    engine::Ref<Spitter> firedBy_;
    engine::Sequence rise_, fall_;
    plinth::pooling::ObjectPool<SpitterProjectile>* pool_ = nullptr;
};

}  // namespace corvant::tessel::ingame_scene::hazards
