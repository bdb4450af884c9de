// ObjectPool: a first-in-first-out store of ready-made scene objects built from one template
// whose root carries a T (a component that implements IPoolable<T>). It grows in one batch by
// its factor when it runs dry (by at least one object), never shrinks and never destroys.
// Pooled objects wait switched off under `origin`; spawning switches them on. Spawning and
// despawning in steady play allocate nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/pooling/i_poolable.h"

namespace corvant::plinth::pooling {

template <class T>
class ObjectPool {
  public:
    ObjectPool(engine::TemplateRef prototype, int startingPoolSize, engine::SceneObject* origin,
               float increaseFactor)
        : prototype_(std::move(prototype)), origin_(origin), increaseFactor_(increaseFactor) {
        if (!prototype_) throw engine::InvalidOperationError("an object pool needs a template");
        BuildPool(startingPoolSize);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The object despawned longest ago (or the oldest never spawned), switched on.
    T* Spawn() {
        for (;;) {
            if (pooledCount_ == 0) IncreasePool();
            T* obj = PopFront();
            if (!obj) {
                // Something outside the pool destroyed it while it waited; it is not replaced.
                engine::Log::Warning(
                    "ObjectPool of {0}: a pooled object was destroyed while pooled",
                    prototype_.path());
                continue;
            }
            SetPooled(obj, false);
            obj->sceneObject().SetActive(true);
            obj->OnSpawned();
            return obj;
        }
    }

    // Takes `obj` back under `origin`, keeping its world placement. Objects that are already
    // pooled, or that this pool did not build, are refused with an error in the log.
    void Despawn(T* obj) {
        if (!obj) return;
        Built* b = FindBuilt(obj);
        if (!b) {
            engine::Log::Error(
                "ObjectPool of {0}: refused to take back '{1}', which it did not build",
                prototype_.path(), obj->sceneObject().name());
            return;
        }
        if (b->pooled) {
            engine::Log::Error("ObjectPool of {0}: '{1}' was despawned twice", prototype_.path(),
                               obj->sceneObject().name());
            return;
        }
        obj->sceneObject().SetParent(origin_.Get(), true);
        b->pooled = true;
        obj->OnDespawned();
        obj->sceneObject().SetActive(false);
        PushBack(obj);
    }

    int32_t totalObjects() const { return totalObjects_; }
    int32_t pooledCount() const { return static_cast<int32_t>(pooledCount_); }
    engine::SceneObject* origin() const { return origin_.Get(); }

  private:
    struct Built {
        engine::Ref<T> object;
        bool pooled = false;
    };

    void BuildPool(int startingPoolSize) {
        ring_.assign(static_cast<std::size_t>(std::max(startingPoolSize, 1)), engine::Ref<T>());
        built_.reserve(ring_.size());
        BuildUntilSizeIs(startingPoolSize);
    }
    void IncreasePool() {
        const auto grown =
            static_cast<int32_t>(increaseFactor_ * static_cast<float>(totalObjects_));
        BuildUntilSizeIs(std::max(grown, totalObjects_ + 1));
    }
    void BuildUntilSizeIs(int32_t targetSize) {
        while (totalObjects_ < targetSize) {
            ++totalObjects_;
            PushBack(BuildObject());
        }
    }
    T* BuildObject() {
        engine::SceneObject* root = engine::Instantiate(*prototype_, origin_.Get());
        T* obj = root->GetComponent<T>();
        if (!obj) {
            engine::Destroy(root);
            throw engine::InvalidOperationError("object pool template " + prototype_.path() +
                                                " has no component of the pooled type on its root");
        }
        built_.push_back({obj, true});
        obj->OnBuilt(*this);
        obj->OnDespawned();
        root->SetActive(false);
        return obj;
    }

    Built* FindBuilt(T* obj) {
        for (Built& b : built_)
            if (b.object.Get() == obj) return &b;
        return nullptr;
    }
    void SetPooled(T* obj, bool pooled) {
        if (Built* b = FindBuilt(obj)) b->pooled = pooled;
    }

    // A ring over `ring_`, which grows only when the pool does.
    void PushBack(T* obj) {
        if (pooledCount_ == ring_.size()) {
            std::vector<engine::Ref<T>> bigger(std::max<std::size_t>(ring_.size() * 2, 1));
            for (std::size_t i = 0; i < pooledCount_; ++i)
                bigger[i] = ring_[(head_ + i) % ring_.size()];
            ring_.swap(bigger);
            head_ = 0;
        }
        ring_[(head_ + pooledCount_) % ring_.size()] = obj;
        ++pooledCount_;
    }
    T* PopFront() {
        T* obj = ring_[head_].Get();
        ring_[head_] = nullptr;
        head_ = (head_ + 1) % ring_.size();
        --pooledCount_;
        return obj;
    }

    engine::TemplateRef prototype_;
    engine::Ref<engine::SceneObject> origin_;
    float increaseFactor_;
    int32_t totalObjects_ = 0;
    std::vector<engine::Ref<T>> ring_;
    std::size_t head_ = 0;
    std::size_t pooledCount_ = 0;
    std::vector<Built> built_;
};

}  // namespace corvant::plinth::pooling
