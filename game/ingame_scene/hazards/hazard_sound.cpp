/*
 * Turns the grid distance between the player's body and this object into a mixer volume each
 * frame. Start takes the audio service and grid, and Update keeps looking for the player until one
 * exists; while any of the three is absent, the mixer is left untouched.
 */
#include "game/ingame_scene/hazards/hazard_sound.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"

namespace corvant::tessel::ingame_scene::hazards {

using player_module::IngameSceneLink;

void HazardSound::Describe(engine::Fields& f) {
    f("maxVolumeDistance", maxVolumeDistance);
    f("minVolumeDistance", minVolumeDistance);
    f("ignoreX", ignoreX);
    f("ignoreY", ignoreY);
    f("curve", curve);
    f("minVol", minVol);
    f("maxVol", maxVol);
}

void HazardSound::Start() {
    audioService_ =
        &plinth::services::ServiceManager::Require<plinth::services::audio::AudioService>(*this);
    IngameSceneLink& scene = IngameSceneLink::Require("HazardSound");
    grid_ = &scene.SceneGrid();
    if (player_module::Player* p = scene.ScenePlayer()) player_ = p->Body();
}

// With the default distances of 1 and 5, span is -4, so d = 3 gives t = 0.5; if the curve returns
// 0.5 there, the volume is -80 + 100 * 0.5 = -30.
float HazardSound::VolumeAt(float d) const {
    const float span = maxVolumeDistance - minVolumeDistance;
    // Equal distances would divide by zero, so t becomes 0 and the volume is whatever the curve
    // gives there.
    const float t = span == 0 ? 0.f : std::clamp((d - minVolumeDistance) / span, 0.f, 1.f);
    // Clamped again because a curve may overshoot, which would push the volume outside minVol to
    // maxVol.
    const float k = std::clamp(curve.Evaluate(t), 0.f, 1.f);
    return minVol + (maxVol - minVol) * k;
}

void HazardSound::Update() {
    if (!player_) {
        // The scene may make its player after this component has started.
        IngameSceneLink* scene = IngameSceneLink::Active();
        player_module::Player* p = scene ? scene->ScenePlayer() : nullptr;
        if (p) player_ = p->Body();
    }
    const player_module::PlayerBody* body = player_.Get();
    const grids::WorldGrid* grid = grid_.Get();
    auto* audio = audioService_.Get();
    if (!body || !grid || !audio) return;
    // Both positions are converted to grid space first, so the length is in cells like the two
    // distance settings.
    engine::Vec2 delta = grid->WorldToGrid(body->sceneObject().position()) -
                         grid->WorldToGrid(sceneObject().position());
    // A dropped axis no longer counts: a delta of (3, 4) is 5 cells away, but 4 with ignoreX.
    if (ignoreX) delta.x = 0;
    if (ignoreY) delta.y = 0;
    audio->Mixer().SetFloat(kParameter, VolumeAt(delta.Magnitude()));
}

}  // namespace corvant::tessel::ingame_scene::hazards
