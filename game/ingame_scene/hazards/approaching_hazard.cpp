/*
 * Places its mover on the scene's grid and then only switches that mover's canMove flag: off at
 * start, on when the match starts, off while the player opens a door and on again once it is open.
 * The movement itself is left to the GridMover. The hit box stays disabled from Awake until the
 * hazard has been put at startPos.
 */
#include "game/ingame_scene/hazards/approaching_hazard.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"
#include "game/ingame_scene/player_module/player.h"

namespace corvant::tessel::ingame_scene::hazards {

using player_module::IngameSceneLink;

void ApproachingHazard::Describe(engine::Fields& f) {
    f.Required("mover", mover);
    f("startPos", startPos);
    f.Required("hitBox", hitBox);
}

void ApproachingHazard::Awake() {
    // Without this the hazard could touch something at the place it was built, before Start moves
    // it.
    if (engine::Collider* c = hitBox.Get()) c->SetEnabled(false);
}

void ApproachingHazard::Start() {
    IngameSceneLink& scene = IngameSceneLink::Require("ApproachingHazard");
    grids::GridMover& m = engine::Require(*this, mover.Get(), "its mover");
    m.Init(scene.SceneGrid());
    // Held still before it is placed, so it waits at startPos for the match to start.
    m.canMove = false;
    m.MoveToInstant(startPos);
    if (engine::Collider* c = hitBox.Get()) c->SetEnabled(true);
    scene.SceneStartMatch().Add(this, [this] { SetMoving(true); });
    if (player_module::Player* p = scene.ScenePlayer()) {
        SubscribeToPlayer(*p);
        return;
    }
    // The scene makes its player once its objects exist, possibly after this one has started.
    sceneObject().engine().routines().WaitUntilThenDo(
        *this,
        [] {
            // Both the scene and its player are tested, because the follow-up dereferences both
            // without checking again.
            IngameSceneLink* s = IngameSceneLink::Active();
            return s && s->ScenePlayer();
        },
        [this] { SubscribeToPlayer(*IngameSceneLink::Active()->ScenePlayer()); });
}

void ApproachingHazard::SubscribeToPlayer(player_module::Player& player) {
    player.StartedOpeningDoor.Add(this, [this] { SetMoving(false); });
    player.DoorOpened.Add(this, [this] { SetMoving(true); });
}

void ApproachingHazard::SetMoving(bool moving) {
    if (grids::GridMover* m = mover.Get()) m->canMove = moving;
}

}  // namespace corvant::tessel::ingame_scene::hazards
