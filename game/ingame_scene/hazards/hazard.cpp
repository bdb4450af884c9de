/*
 * Registers the hazard as its checker's listener and offers two separate steps for retiring it.
 * Hide only moves the object; the hit volume stays as it is unless DisableHitbox is called too.
 */
#include "game/ingame_scene/hazards/hazard.h"

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace corvant::tessel::ingame_scene::hazards {

void Hazard::Describe(engine::Fields& f) {
    f.Required("checker", checker);
    f.Required("hitBox", hitBox);
    f("hideOffset", hideOffset);
    f("isProjectile", isProjectile);
}

void Hazard::Start() {
    if (player_module::PlayerChecker* c = checker.Get()) c->Init(this);
}

void Hazard::DisableHitbox() {
    if (engine::Collider* c = hitBox.Get()) c->SetEnabled(false);
}

// The move is relative: with the default offset, a hazard at height 2 ends at height 1.
engine::Tween Hazard::Hide() {
    return engine::Tweens::Move(sceneObject(), hideOffset, kHideTime).SetRelative();
}

}  // namespace corvant::tessel::ingame_scene::hazards
