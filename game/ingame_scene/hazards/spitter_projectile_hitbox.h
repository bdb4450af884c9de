// SpitterProjectileHitbox: sits on a projectile's collider and answers for the projectile, both
// as itself and as the hittable thing a hazard's checker looks for.
#pragma once

#include "game/ingame_scene/hazards/spitter_projectile.h"
#include "game/ingame_scene/player_module/i_hittable.h"
#include "grids/interactable_objects/i_proxy_for.h"
#include "grids/interactable_objects/proxy_for.h"

namespace corvant::tessel::ingame_scene::hazards {

class SpitterProjectileHitbox : public interactable_objects::ProxyFor<SpitterProjectile>,
                                public interactable_objects::IProxyFor<player_module::IHittable> {
  public:
    // One answer for both interfaces.
    SpitterProjectile* Target() const override { return ProxyFor<SpitterProjectile>::Target(); }
};

}  // namespace corvant::tessel::ingame_scene::hazards
