// IPoolable: what a pooled component is told by its ObjectPool.
#pragma once

namespace corvant::plinth::pooling {

template <class T>
class ObjectPool;

template <class T>
class IPoolable {
  public:
    virtual ~IPoolable() = default;
    // Handed out by the pool (already switched on).
    virtual void OnSpawned() = 0;
    // Taken back (and once right after being built); the pool switches it off afterwards.
    virtual void OnDespawned() = 0;
    // Built by `pool`, before its first OnDespawned.
    virtual void OnBuilt(ObjectPool<T>& pool) = 0;
};

}  // namespace corvant::plinth::pooling
