/*
 * Samples the running game into a fixed array of floats, so that a replay checkpoint can be
 * compared number by number.
 */
#include "app/replay_probe.h"

#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"
#include "game/ingame_scene/rooms/room_spawner.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/metagame/tessel_match.h"
#include "game/tessel_game_service.h"
#include "grids/grid_mover.h"

namespace tessel_app {

// A name's position is its slot in FillReplayProbe: "hazardY" comes fifth and names v[4].
// ReplayRun::Describe pairs the two by index, so change both functions together.
std::vector<std::string> ReplayProbeNames() {
    return {"characterX", "characterY", "pieces", "rooms", "hazardY", "score"};
}

void FillReplayProbe(std::array<float, engine::ReplayCheckpoint::kProbeValues>& v) {
    using corvant::plinth::services::ServiceManager;
    // Clearing first makes a missing scene, player or hazard read as 0 instead of what the array
    // held before, so two runs in the same state give the same values.
    v.fill(0);
    if (!ServiceManager::Instance()) return;
    auto* game = ServiceManager::Get<corvant::tessel::TesselGameService>();
    auto* scene = game ? game->ActiveScene() : nullptr;
    if (!scene) return;
    if (auto* player = scene->player()) {
        if (auto* body = player->Body(); body && body->mover) {
            const engine::Vec3 p = body->mover->sceneObject().position();
            v[0] = p.x;
            v[1] = p.y;
        }
        v[2] = static_cast<float>(player->PieceCount());
    }
    if (scene->roomSpawner()) v[3] = static_cast<float>(scene->roomSpawner()->index());
    if (scene->hazard) v[4] = scene->hazard->sceneObject().position().y;
    if (scene->match()) v[5] = static_cast<float>(scene->match()->GetScore());
}

}  // namespace tessel_app
