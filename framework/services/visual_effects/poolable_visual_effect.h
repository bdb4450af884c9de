// PoolableVisualEffect: an effect that lives in an object pool and is reused. Completing it
// hands it back to its pool, which reports the completion, then a key frame that never fired,
// switches it off and forgets every listener of that use, so the next use starts clean.
// Its object belongs to the pool: destroying it outside an application quit is an error.
#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "framework/pooling/i_poolable.h"
#include "framework/pooling/object_pool.h"
#include "framework/services/visual_effects/visual_effect_base.h"

namespace corvant::plinth::services::visual_effects {

class PoolableVisualEffect : public VisualEffectBase,
                             public pooling::IPoolable<PoolableVisualEffect> {
  public:
    using Pool = pooling::ObjectPool<PoolableVisualEffect>;

    void AddCompleteListener(VfxCallback callback) override;
    void AddKeyframeListener(VfxCallback callback) override;
    void Run() override { OnRun(); }
    // Back to the pool that built it. An effect with no pool (placed in a scene, or whose pool
    // is gone) ends its use in the same way and stays switched off where it is.
    void Complete() override;

    void OnSpawned() override;
    void OnDespawned() override;
    void OnBuilt(Pool& pool) override;

    int32_t StartingPoolSize() const { return startingPoolSize; }
    Pool* owner() const { return ownerOrigin_ ? owner_ : nullptr; }
    bool firedKeyFrame() const { return firedKeyFrame_; }

    void Describe(engine::Fields& f) override;
    void OnApplicationQuit() override { quitting_ = true; }
    void OnDestroy() override;

    // The number of copies its pool builds at start.
    int32_t startingPoolSize = 2;

  protected:
    virtual void OnBuilt() {}
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    virtual void OnRun() = 0;
    // Calls the key-frame listeners, once per use and only when there are some.
    void FireKeyframe();

    engine::Event<> CompleteCallbacks;
    engine::Event<> KeyFrameCallbacks;

  private:
    Pool* owner_ = nullptr;
    // The pool's origin object: once it is gone, so is the pool.
    engine::Ref<engine::SceneObject> ownerOrigin_;
    bool firedKeyFrame_ = false;
    bool quitting_ = false;
};

}  // namespace corvant::plinth::services::visual_effects
