/*
 * Lends out spitter projectiles from one object pool per template and takes them back in batches.
 * Spawn picks or builds the pool and notes the shot in out_; Recycle only marks a shot and queues
 * it, and LateUpdate does the actual return and then prunes out_.
 */
#include "game/ingame_scene/hazards/spitter_projectile_pool.h"

#include "engine/core/engine.h"
#include "game/ingame_scene/hazards/spitter_projectile.h"

namespace corvant::tessel::ingame_scene::hazards {

SpitterProjectilePool* SpitterProjectilePool::Find(engine::Engine& engine) {
    engine::SceneObject* o = engine.FindObject(kObjectName);
    return o ? o->GetComponent<SpitterProjectilePool>() : nullptr;
}

SpitterProjectilePool& SpitterProjectilePool::Of(engine::Engine& engine) {
    if (SpitterProjectilePool* pool = Find(engine)) return *pool;
    auto* pool = engine.CreateObject(kObjectName)->AddComponent<SpitterProjectilePool>();
    pool->recycled_.reserve(kStartingSize);
    pool->out_.reserve(kStartingSize);
    return *pool;
}

SpitterProjectile& SpitterProjectilePool::Spawn(const engine::TemplateRef& prototype) {
    Pool* pool = nullptr;
    // Pools are matched by the template's address, so two templates with equal contents still get
    // separate pools.
    for (Entry& e : pools_)
        if (e.prototype == prototype.get()) pool = e.pool.get();
    if (!pool) {
        auto made =
            std::make_unique<Pool>(prototype, kStartingSize, &sceneObject(), kIncreaseFactor);
        pool = made.get();
        pools_.push_back({prototype.get(), std::move(made)});
    }
    SpitterProjectile& projectile = *pool->Spawn();
    out_.emplace_back(&projectile);
    return projectile;
}

void SpitterProjectilePool::RemoveShotsOf(const Spitter& spitter) {
    for (engine::Ref<SpitterProjectile>& ref : out_)
        if (SpitterProjectile* shot = ref.Get(); shot && shot->firedBy() == &spitter) shot->Remove();
}

void SpitterProjectilePool::Recycle(SpitterProjectile& projectile) {
    // The flag keeps a shot from being queued, and so despawned, twice in one frame. LateUpdate
    // clears it before the despawn, so a reused shot can be recycled again.
    if (projectile.recyclePending_) return;
    projectile.recyclePending_ = true;
    recycled_.emplace_back(&projectile);
}

void SpitterProjectilePool::LateUpdate() {
    for (engine::Ref<SpitterProjectile>& ref : recycled_) {
        SpitterProjectile* p = ref.Get();
        // A queued shot may be destroyed before the frame ends; its weak reference then reads
        // null.
        if (!p) continue;
        p->recyclePending_ = false;
        if (p->pool_) {
            p->pool_->Despawn(p);
        } else {
            sceneObject().engine().Destroy(&p->sceneObject());
        }
    }
    // Without returns out_ is not scanned, so dead references can linger there; RemoveShotsOf
    // skips them.
    if (recycled_.empty()) return;
    recycled_.clear();
    // Back in its pool a shot has no spitter; one made outside the pool is gone.
    std::erase_if(out_, [](const engine::Ref<SpitterProjectile>& ref) {
        return !ref || !ref->firedBy();
    });
}

}  // namespace corvant::tessel::ingame_scene::hazards
