/*
 * Runs a pooled projectile through its life: Awake records the segments' rest poses and starts the
 * rise, ShootFrom sets it flying, and HitBy or OnGridPosChanged ends the flight through Remove. A
 * recycled projectile passes through OnDespawned, which stops its tweens and drops its listener,
 * and later through OnSpawned, which restores the rest poses and rises again. Hits count only
 * while alive_ is set, between ShootFrom and the first effective hit or the despawn.
 */
#include "game/ingame_scene/hazards/spitter_projectile.h"

#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/tween/tweens.h"
#include "game/ingame_scene/hazards/spitter.h"
#include "game/ingame_scene/hazards/spitter_projectile_pool.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"
#include "grids/vector_extensions.h"
#include "grids/world_grid.h"

namespace corvant::tessel::ingame_scene::hazards {

using engine::Vec3;

namespace {

// The rotation that carries `from` onto `to` (both non-zero).
engine::Quat FromToRotation(Vec3 from, Vec3 to) {
    // Unit vectors make the dot product the cosine of the angle between them.
    const Vec3 a = from.Normalized();
    const Vec3 b = to.Normalized();
    const float cosine = Vec3::Dot(a, b);
    // For nearly parallel vectors the cross product shrinks towards zero and gives no usable axis,
    // so both extremes are handled apart.
    if (cosine > 0.99999f) return engine::Quat::Identity();
    if (cosine < -0.99999f) {
        // Half a turn about any axis across `from`; about up when `from` lies on the ground.
        Vec3 axis = Vec3::Cross(a, Vec3::Up());
        // A vertical `from` makes the cross product with up vanish, so right is used instead.
        if (axis.Magnitude() < 1e-4f) axis = Vec3::Cross(a, Vec3::Right());
        // The second cross product yields an axis at right angles to `from`: for left it comes out
        // as up.
        return engine::Quat::AngleAxis(180.f, Vec3::Cross(axis, a));
    }
    const float degrees = engine::Mathf::Acos(cosine) * 180.f / 3.14159265358979f;
    return engine::Quat::AngleAxis(degrees, Vec3::Cross(a, b));
}

}  // namespace

void SpitterProjectile::Describe(engine::Fields& f) {
    f("hazards", hazards);
    f.Required("GridMover", gridMover);
    f("segments", segments);
}

void SpitterProjectile::Awake() {
    // A projectile's own hazards must not bring it down, so they start the exception list.
    exceptions_ = hazards;
    restPoses_.clear();
    for (engine::Ref<ProjectileSegment>& ref : segments) {
        const ProjectileSegment* segment = ref.Get();
        const engine::SceneObject* o = segment ? &segment->sceneObject() : nullptr;
        // An empty segment still gets an entry, which keeps restPoses_ index for index with
        // segments. The poses must be read before Rise starts changing them.
        restPoses_.push_back({o ? o->localPosition().y : 0.f, o ? o->localScale().y : 1.f});
    }
    Rise();
}

void SpitterProjectile::Rise() {
    rise_ = engine::Tweens::NewSequence();
    rise_.SetLink(this);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        ProjectileSegment* segment = segments[i].Get();
        if (!segment) continue;
        engine::SceneObject& o = segment->sceneObject();
        // Captured by value, as the callback runs long after this loop and must recheck that the
        // overlay still exists.
        engine::Ref<engine::Renderer> overlay = segment->overlay;
        if (overlay) overlay->SetEnabled(false);
        // Move and scale share one step and each segment waits for the previous one, so three
        // segments take 0.75 s.
        rise_
            .Append(engine::Tweens::LocalMoveY(o, restPoses_[i].y, kRiseTime).From(kRiseFromHeight))
            .Join(engine::Tweens::ScaleY(o, restPoses_[i].scaleY, kRiseTime).From(0.f))
            .AppendCallback([overlay] {
                if (overlay) overlay->SetEnabled(true);
            });
    }
}

void SpitterProjectile::OnSpawned() {
    // Afresh, as if just built: every segment back in place, rising again.
    exceptions_ = hazards;
    // Hits are ignored until ShootFrom sets this again.
    alive_ = false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        ProjectileSegment* segment = segments[i].Get();
        if (!segment) continue;
        engine::SceneObject& o = segment->sceneObject();
        // The fall leaves segments inactive and flattened to zero height, and a rise cut short
        // leaves them halfway, so both are undone here.
        o.SetActive(true);
        const engine::Vec3 p = o.localPosition(), sc = o.localScale();
        o.SetLocalPosition({p.x, restPoses_[i].y, p.z});
        o.SetLocalScale({sc.x, restPoses_[i].scaleY, sc.z});
    }
    Rise();
}

void SpitterProjectile::OnDespawned() {
    // A fall left running would end by calling Remove on a projectile already given back.
    rise_.Kill();
    fall_.Kill();
    alive_ = false;
    firedBy_ = nullptr;
    // ShootFrom adds this listener on every flight, so without the removal a reused projectile
    // would collect duplicates.
    if (grids::GridMover* mover = gridMover.Get())
        mover->GridPosChanged.Remove(this, &SpitterProjectile::OnGridPosChanged);
}

void SpitterProjectile::Remove() {
    // pool_ is set by OnBuilt; a projectile made outside a pool is destroyed instead.
    if (pool_) {
        SpitterProjectilePool::Of(sceneObject().engine()).Recycle(*this);
    } else {
        engine::Destroy(&sceneObject());
    }
}

void SpitterProjectile::ShootFrom(Spitter& spitter, grids::Direction direction) {
    alive_ = true;
    firedBy_ = &spitter;
    grids::WorldGrid& grid = spitter.Grid();
    // Added per shot, since the next flight may come from another spitter; OnSpawned resets the
    // list.
    if (Hazard* own = spitter.Hazard()) exceptions_.emplace_back(own);
    grids::GridMover* mover = &engine::Require(*this, gridMover.Get(), "its gridMover");
    mover->Init(grid);
    mover->TurnTo(plinth::utils::extensions::VectorExtensions::UnitVector(direction).ToVec2());
    // The turn is measured from left, so the model is taken to face left when unrotated.
    sceneObject().SetRotation(FromToRotation(Vec3::Left(), grid.VectorFor(direction)));
    mover->GridPosChanged.Add(this, &SpitterProjectile::OnGridPosChanged);
}

bool SpitterProjectile::IsException(const Hazard& hazard) const {
    for (const engine::Ref<Hazard>& h : exceptions_)
        if (h.Get() == &hazard) return true;
    return false;
}

void SpitterProjectile::HitBy(Hazard& hazard) {
    // The alive_ test also keeps a second hazard from starting another fall during the first.
    if (!alive_ || IsException(hazard) || hazard.IsProjectile()) return;
    alive_ = false;
    fall_ = engine::Tweens::NewSequence();
    fall_.SetLink(this);
    for (engine::Ref<ProjectileSegment>& ref : segments) {
        ProjectileSegment* segment = ref.Get();
        if (!segment) continue;
        engine::Ref<engine::SceneObject> o = &segment->sceneObject();
        fall_.Append(engine::Tweens::ScaleY(*o, 0.f, kFallTime)).AppendCallback([o] {
            if (o) o->SetActive(false);
        });
    }
    // Removal waits for the last segment: 0.3 s after the hit with three segments.
    fall_.AppendCallback([this] { Remove(); });
}

void SpitterProjectile::OnGridPosChanged(engine::Vec2Int, engine::Vec2Int to) {
    const player_module::IngameSceneLink* scene = player_module::IngameSceneLink::Active();
    // With no active scene there are no rooms to measure against, and the projectile is kept.
    if (scene && !scene->IsNearLiveRooms(to, kStrayMargin)) Remove();
}

}  // namespace corvant::tessel::ingame_scene::hazards
