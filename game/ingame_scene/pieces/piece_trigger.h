// PieceTrigger: the character's piece-detecting trigger; its listener is the Player.
#pragma once

#include "game/ingame_scene/pieces/collectable_piece.h"
#include "grids/interactable_objects/trigger_for.h"

namespace corvant::tessel::ingame_scene::pieces {

class PieceTrigger : public interactable_objects::TriggerFor<CollectablePiece> {};

}  // namespace corvant::tessel::ingame_scene::pieces
