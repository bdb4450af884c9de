/*
 * Keeps one weak reference to the active scene link for the whole program, in a function-local
 * static that is built on first use.
 */
#include "game/ingame_scene/player_module/ingame_scene_link.h"

#include <string>

#include "engine/core/errors.h"
#include "engine/core/ref.h"

namespace corvant::tessel::ingame_scene::player_module {

namespace {
engine::Ref<IngameSceneLink>& ActiveRef() {
    static engine::Ref<IngameSceneLink> active;
    return active;
}
}  // namespace

IngameSceneLink* IngameSceneLink::Active() {
    return ActiveRef().Get();
}

void IngameSceneLink::SetActive(IngameSceneLink* link) {
    ActiveRef() = link;
    // A null link is allowed and clears the active one. A non-null link that still reads null
    // cannot be held weakly, so it is refused.
    if (link && !ActiveRef().Get())
        throw engine::InvalidOperationError("the in-game scene link must be a scene component");
}

IngameSceneLink& IngameSceneLink::Require(const char* who) {
    IngameSceneLink* link = Active();
    if (!link)
        throw engine::InvalidOperationError(std::string(who) +
                                            " needs the running in-game scene, and none is active");
    return *link;
}

}  // namespace corvant::tessel::ingame_scene::player_module
