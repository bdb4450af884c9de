/*
 * Forwards three of the player's events to four scene events. Start subscribes at once when the
 * running scene already has a player, and otherwise leaves a routine waiting for one; both ways
 * end in Subscribe.
 */
#include "game/ingame_scene/player_module/player_triggers.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"
#include "game/ingame_scene/player_module/player.h"

namespace corvant::tessel::ingame_scene::player_module {

void PlayerTriggers::Describe(engine::Fields& f) {
    f("Dead", Dead);
    f("StartedMoving", StartedMoving);
    f("PieceCollect", PieceCollect);
    f("PieceSpend", PieceSpend);
}

void PlayerTriggers::Start() {
    IngameSceneLink* scene = IngameSceneLink::Active();
    if (Player* p = scene ? scene->ScenePlayer() : nullptr) {
        Subscribe(*p);
        // Without this return the routine below would subscribe a second time.
        return;
    }
    // The scene makes its player once its objects exist, possibly after this one has started.
    sceneObject().engine().routines().WaitUntilThenDo(
        *this,
        [] {
            // Both the link and its player are tested, since the action below dereferences both
            // unchecked.
            IngameSceneLink* s = IngameSceneLink::Active();
            return s && s->ScenePlayer();
        },
        [this] { Subscribe(*IngameSceneLink::Active()->ScenePlayer()); });
}

void PlayerTriggers::Subscribe(Player& player) {
    player_ = &player;
    player.Died.Add(this, [this] { Dead.Invoke(); });
    player.StartedMoving.Add(this, [this] { StartedMoving.Invoke(); });
    // The sign of the delta picks the event, not its size: a delta of 3 fires PieceCollect once,
    // not three times.
    player.PieceCountChanged.Add(this, [this](int32_t, int32_t delta) {
        if (delta > 0) {
            PieceCollect.Invoke();
        } else {
            PieceSpend.Invoke();
        }
    });
}

}  // namespace corvant::tessel::ingame_scene::player_module
