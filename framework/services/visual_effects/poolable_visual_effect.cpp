/*
 * Carries a pooled effect through repeated uses: OnBuilt ties it to its pool, OnSpawned switches
 * it on, and Complete sends it back through the pool or, without one, straight to OnDespawned.
 * Listeners belong to a single use and are dropped at its end.
 */
#include "framework/services/visual_effects/poolable_visual_effect.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/services/service_manager.h"

namespace corvant::plinth::services::visual_effects {

void PoolableVisualEffect::Describe(engine::Fields& f) {
    if (f.Enter("startingPoolSize", false)) {
        f.Visit(startingPoolSize);
        if (f.loading() && startingPoolSize < 0) f.Fail("expected 0 or more");
        f.Leave();
    }
}

void PoolableVisualEffect::AddCompleteListener(VfxCallback callback) {
    CompleteCallbacks.Add(std::move(callback));
}

void PoolableVisualEffect::AddKeyframeListener(VfxCallback callback) {
    KeyFrameCallbacks.Add(std::move(callback));
}

void PoolableVisualEffect::OnBuilt(Pool& pool) {
    owner_ = &pool;
    ownerOrigin_ = pool.origin();
    OnBuilt();
}

void PoolableVisualEffect::OnSpawned() {
    sceneObject().SetActive(true);
    OnActivate();
}

// With no listeners the flag stays unset, so one added later in the same use can still be told of
// a key frame.
void PoolableVisualEffect::FireKeyframe() {
    if (firedKeyFrame_ || KeyFrameCallbacks.Empty()) return;
    firedKeyFrame_ = true;
    KeyFrameCallbacks.Invoke();
}

void PoolableVisualEffect::Complete() {
    if (Pool* pool = owner()) {
        pool->Despawn(this);
        return;
    }
    // Placed in a scene rather than built by a pool: it ends its use the same way, switched off.
    OnDespawned();
}

void PoolableVisualEffect::OnDespawned() {
    if (!CompleteCallbacks.Empty()) CompleteCallbacks.Invoke();
    FireKeyframe();
    sceneObject().SetActive(false);
    // The object is reused: a flag left set would silence the next use's key frame, and listeners
    // left in place would be called again for a use they did not ask about.
    firedKeyFrame_ = false;
    CompleteCallbacks.Clear();
    KeyFrameCallbacks.Clear();
    OnDeactivate();
}

// Destruction passes silently only while quitting; at other times it is logged but not prevented.
void PoolableVisualEffect::OnDestroy() {
    if (quitting_ || ServiceManager::AppQuitting()) return;
    engine::SceneObject* parent = sceneObject().parent();
    engine::Log::Error("Shouldn't destroy a poolable visualEffect {0}, child of {1}",
                       sceneObject().name(), parent ? parent->name() : std::string("none"));
}

}  // namespace corvant::plinth::services::visual_effects
