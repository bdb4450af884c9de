/*
 * Folds the tree into one running value, each parent before its children, so sibling order and
 * root order change the result as much as the state does.
 */
#include "engine/core/state_hash.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

void StateHash::Add(const void* data, std::size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ULL;
}

void StateHash::Add(const SceneObject& o) {
    Add(o.name().data(), o.name().size());
    // The bytes are hashed from memory, so the returned flag needs a local with an address.
    const bool active = o.activeSelf();
    Add(&active, sizeof active);
    const Vec3 p = o.localPosition();
    const Quat q = o.localRotation();
    Add(&p, sizeof p);
    Add(&q, sizeof q);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Add(*o.GetChild(i));
}

uint64_t StateHash::Of(const Engine& engine) {
    StateHash hash;
    for (std::size_t i = 0; i < engine.RootCount(); ++i) hash.Add(*engine.GetRoot(i));
    return hash.value();
}

}  // namespace engine
