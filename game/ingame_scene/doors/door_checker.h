// DoorChecker: the character's door-detecting trigger; it reports the doors whose colliders come
// into its volume to its listener, the character's logic.
#pragma once

#include "game/ingame_scene/doors/door.h"
#include "grids/interactable_objects/trigger_for.h"

namespace corvant::tessel::ingame_scene::doors {

class DoorChecker : public interactable_objects::TriggerFor<Door> {};

}  // namespace corvant::tessel::ingame_scene::doors
