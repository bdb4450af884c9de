#include "game/ingame_scene/hazards/spitter_projectile_pool.h"

#include "engine/core/engine.h"
#include "game/ingame_scene/hazards/spitter_projectile.h"

namespace corvant::tessel::ingame_scene::hazards {

SpitterProjectilePool& SpitterProjectilePool::Of(engine::Engine& engine) {
    if (engine::SceneObject* o = engine.FindObject(kObjectName))
        if (auto* pool = o->GetComponent<SpitterProjectilePool>()) return *pool;
    auto* pool = engine.CreateObject(kObjectName)->AddComponent<SpitterProjectilePool>();
    pool->recycled_.reserve(kStartingSize);
    return *pool;
}

SpitterProjectile& SpitterProjectilePool::Spawn(const engine::TemplateRef& prototype) {
    Pool* pool = nullptr;
    for (Entry& e : pools_)
        if (e.prototype == prototype.get()) pool = e.pool.get();
    if (!pool) {
        auto made =
            std::make_unique<Pool>(prototype, kStartingSize, &sceneObject(), kIncreaseFactor);
        pool = made.get();
        pools_.push_back({prototype.get(), std::move(made)});
    }
    return *pool->Spawn();
}

void SpitterProjectilePool::Recycle(SpitterProjectile& projectile) {
    if (projectile.recyclePending_) return;
    projectile.recyclePending_ = true;
    recycled_.emplace_back(&projectile);
}

void SpitterProjectilePool::LateUpdate() {
    for (engine::Ref<SpitterProjectile>& ref : recycled_) {
        SpitterProjectile* p = ref.Get();
        if (!p) continue;
        p->recyclePending_ = false;
        if (p->pool_) {
            p->pool_->Despawn(p);
        } else {
            sceneObject().engine().Destroy(&p->sceneObject());
        }
    }
    recycled_.clear();
}

}  // namespace corvant::tessel::ingame_scene::hazards
