// GroundTileSpawn: the floor tile's pop-up animation.
#include "game/ingame_scene/ground_tile_spawn.h"

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace corvant::tessel::ingame_scene {

void GroundTileSpawn::Describe(engine::Fields& f) {
    f("minTime", minTime);
    f("maxTime", maxTime);
    f("ease", ease);
    f("offset", offset);
    // Checked only while loading; equal times are allowed and give a fixed duration.
    if (f.loading() && (minTime < 0 || maxTime < minTime))
        f.Fail("minTime and maxTime must satisfy 0 <= minTime <= maxTime");
}

void GroundTileSpawn::Start() {
    engine::SceneObject& tile = sceneObject();
    const float duration = engine::Random::Range(minTime, maxTime);
    // The tile's own scale has to be recorded before the next line shrinks it, as the regrow step
    // returns to this value.
    localScaleStart = tile.localScale();
    tile.SetLocalScale(localScaleStart * kStartScale);
    const engine::Vec3 place = tile.localPosition();
    // The two steps run in turn: with the defaults the rise from 3 units below takes 0.1 to 0.3 s,
    // and the regrow adds another 0.1 s.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::LocalMove(tile, place, duration).From(place + offset).SetEase(ease))
        .Append(engine::Tweens::Scale(tile, localScaleStart, kRegrowDuration))
        .SetTarget(&tile);
}

}  // namespace corvant::tessel::ingame_scene
