// PlayerHitbox: sits on the character's hit volume and answers for the PlayerBody above it, both
// as the body and as the hittable thing a hazard's checker looks for.
#pragma once

#include "game/ingame_scene/player_module/i_hittable.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "grids/interactable_objects/i_proxy_for.h"
#include "grids/interactable_objects/proxy_for.h"

namespace corvant::tessel::ingame_scene::player_module {

class PlayerHitbox : public interactable_objects::ProxyFor<PlayerBody>,
                     public interactable_objects::IProxyFor<IHittable> {
  public:
    // One answer for both interfaces.
    PlayerBody* Target() const override { return ProxyFor<PlayerBody>::Target(); }
};

}  // namespace corvant::tessel::ingame_scene::player_module
