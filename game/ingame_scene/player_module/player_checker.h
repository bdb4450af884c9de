// PlayerChecker: the trigger on every hazard that reports the hittable things entering it (the
// character's hit volume, projectiles); its listener is the hazard itself.
#pragma once

#include "game/ingame_scene/player_module/i_hittable.h"
#include "grids/interactable_objects/trigger_for.h"

namespace corvant::tessel::ingame_scene::player_module {

class PlayerChecker : public interactable_objects::TriggerFor<IHittable> {};

}  // namespace corvant::tessel::ingame_scene::player_module
