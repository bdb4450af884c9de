// IngameSceneLink: what the character's, the pieces' and the hazards' components read of the
// running in-game scene: its world grid, its player, the event that starts a match, and whether a
// cell lies in one of its live rooms. The in-game scene implements it and makes itself the active
// link when it starts a match (as the game service's active scene); components look the link up
// when they start. Held weakly: once the scene object is gone there is no active link.
#pragma once

#include <cstdint>

#include "engine/core/event.h"
#include "engine/math/vec.h"

namespace corvant::grids {
class WorldGrid;
}

namespace corvant::tessel::ingame_scene::player_module {

class Player;

class IngameSceneLink {
  public:
    virtual ~IngameSceneLink() = default;

    virtual grids::WorldGrid& SceneGrid() = 0;
    // The player of this scene start, or null before it has been made.
    virtual Player* ScenePlayer() = 0;
    // Fired when the match is requested (the approaching hazard starts walking).
    virtual engine::Event<>& SceneStartMatch() = 0;
    // Whether `cell` lies in one of the live rooms or within `margin` cells of one.
    virtual bool IsNearLiveRooms(engine::Vec2Int cell, int32_t margin) const = 0;

    // The active link, or null. The link must be a scene component.
    static IngameSceneLink* Active();
    static void SetActive(IngameSceneLink* link);
    // The active link; an InvalidOperationError naming `who` when there is none.
    static IngameSceneLink& Require(const char* who);
};

}  // namespace corvant::tessel::ingame_scene::player_module
