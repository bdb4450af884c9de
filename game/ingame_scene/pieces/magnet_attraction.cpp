/*
 * Checks the tag of an entering collider first, so that others are neither logged nor moved, and
 * then starts a timed move to the magnet.
 */
#include "game/ingame_scene/pieces/magnet_attraction.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/physics_tweens.h"

void MagnetAttraction::OnTriggerEnter(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Piece")) return;
    engine::Log::Info("Piece");
    engine::PhysicsTweens::MoveBody(other, sceneObject().position(), kPullTime);
}
