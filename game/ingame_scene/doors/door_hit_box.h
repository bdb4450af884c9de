// DoorHitBox: sits on a door's collider objects so that the character's door trigger finds the
// Door above them.
#pragma once

#include "game/ingame_scene/doors/door.h"
#include "grids/interactable_objects/proxy_for.h"

namespace corvant::tessel::ingame_scene::doors {

class DoorHitBox : public interactable_objects::ProxyFor<Door> {};

}  // namespace corvant::tessel::ingame_scene::doors
