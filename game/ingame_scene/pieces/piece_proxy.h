// PieceProxy: sits on a piece's collider object so that the piece trigger finds the piece.
#pragma once

#include "game/ingame_scene/pieces/collectable_piece.h"
#include "grids/interactable_objects/proxy_for.h"

namespace corvant::tessel::ingame_scene::pieces {

class PieceProxy : public interactable_objects::ProxyFor<CollectablePiece> {};

}  // namespace corvant::tessel::ingame_scene::pieces
