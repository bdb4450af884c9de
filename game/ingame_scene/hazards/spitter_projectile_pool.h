// SpitterProjectilePool: the running scene's spitter projectiles, pooled per template under a
// root object of its own, so that steady play builds no projectiles once the pools are warm. A
// spitter spawns its shots here; a shot that has fallen apart, flown astray or lost its spitter
// comes back at the end of the frame's updates (the hooks that send it back may still be running).
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/pooling/object_pool.h"

namespace engine {
class Engine;
}

namespace corvant::tessel::ingame_scene::hazards {

class SpitterProjectile;
class Spitter;

class SpitterProjectilePool : public engine::Component {
  public:
    static constexpr const char* kObjectName = "SpitterProjectiles";
    static constexpr int kStartingSize = 16;
    static constexpr float kIncreaseFactor = 2.f;

    // The pool of the engine's scene, made the first time it is asked for.
    static SpitterProjectilePool& Of(engine::Engine& engine);
    // The pool of the engine's scene, or null when none was made (or it is gone).
    static SpitterProjectilePool* Find(engine::Engine& engine);

    // A projectile of `prototype`, switched on, for the caller to place and shoot.
    SpitterProjectile& Spawn(const engine::TemplateRef& prototype);
    // Takes the projectile back at the end of this frame's updates; once is enough.
    void Recycle(SpitterProjectile& projectile);
    // Sends back every shot of `spitter` still out, in the order they were fired.
    void RemoveShotsOf(const Spitter& spitter);
    void LateUpdate() override;

  private:
    using Pool = plinth::pooling::ObjectPool<SpitterProjectile>;
    struct Entry {
        const engine::Template* prototype;
        std::unique_ptr<Pool> pool;
    };
    std::vector<Entry> pools_;
    std::vector<engine::Ref<SpitterProjectile>> recycled_;
    // Spawned and not yet back, oldest first.
    std::vector<engine::Ref<SpitterProjectile>> out_;
};

}  // namespace corvant::tessel::ingame_scene::hazards
