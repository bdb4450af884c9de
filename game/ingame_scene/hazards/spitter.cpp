/*
 * Builds one endless tween sequence in Start that drives the whole firing cycle: callbacks on its
 * timeline play the charge sound and fire the shots, while tweens move the top and punch the
 * scale. Each shot is taken from the shared projectile pool, placed at the spitter and launched
 * through ShootFrom, which asks back for the spitter's grid and hazard. Destroying the spitter has
 * the pool remove its shots.
 */
#include "game/ingame_scene/hazards/spitter.h"

#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/tween/tweens.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/hazards/spitter_projectile.h"
#include "game/ingame_scene/hazards/spitter_projectile_pool.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"

namespace corvant::tessel::ingame_scene::hazards {

using grids::Direction;

namespace {
// These numbers are cast straight to and from grids::Direction, so they must match its
// enumerators.
constexpr engine::EnumName kDirectionNames[] = {{"Left", 0}, {"Right", 1}, {"Up", 2}, {"Down", 3}};
}

void Spitter::Describe(engine::Fields& f) {
    if (f.Enter("directions", false)) {
        const std::size_t n = f.BeginArray(directions.size());
        // Resized only when loading, so that every stored element has a slot to be read into;
        // otherwise the list keeps its size.
        if (f.loading()) directions.resize(n);
        for (std::size_t i = 0; i < n && i < directions.size(); ++i) {
            if (!f.EnterElement(i)) continue;
            int v = static_cast<int>(directions[i]);
            f.EnumValue(v, kDirectionNames);
            // The range is checked before the cast back, and it relies on Down being the highest
            // direction value.
            if (v < 0 || v > static_cast<int>(Direction::Down))
                f.Fail("a spitter fires Left, Right, Up or Down");
            directions[i] = static_cast<Direction>(v);
            f.LeaveElement();
        }
        f.EndArray();
        f.Leave();
    }
    f("top", top);
    f.Required("projectilePrototype", projectilePrototype);
    f.Required("hazard", hazard);
    f("up", up);
    f("down", down);
    f("delay", delay);
    f("chargeSoundId", chargeSoundId);
    f("fireSoundId", fireSoundId);
    f("bounceDuration", bounceDuration);
}

void Spitter::Start() {
    audioService_ =
        &plinth::services::ServiceManager::Require<plinth::services::audio::AudioService>(*this);
    grid_ = &player_module::IngameSceneLink::Require("Spitter").SceneGrid();

    // With the defaults a cycle is 1.6 s: charge at 0, top up until 0.4, down until 0.6, shots at
    // 0.6, then a 1 s pause.
    loop_ = engine::Tweens::NewSequence();
    loop_.InsertCallback(0.f, [this] { OnCharge(); });
    if (engine::SceneObject* t = top.Get()) {
        // The two relative moves cancel out, so the top ends each cycle at the height where it
        // began.
        loop_.Append(engine::Tweens::LocalMove(*t, {0, kTopTravel, 0}, up).SetRelative())
            .Append(engine::Tweens::LocalMove(*t, {0, -kTopTravel, 0}, down).SetRelative());
    } else {
        // Without a top the same time still passes, so the shots keep their place in the cycle.
        loop_.AppendInterval(up + down);
    }
    // The punch is inserted by absolute time, 0.1 s ahead of the shots; with the defaults it runs
    // from 0.5 to 0.9 s and overlaps the pause instead of lengthening the cycle.
    loop_.AppendCallback([this] { OnHit(); })
        .AppendInterval(delay)
        .Insert(up + down - 0.1f,
                engine::Tweens::PunchScale(sceneObject(), kPunch, bounceDuration + 0.1f, 10, 1.f))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(this);
}

void Spitter::OnDestroy() {
    // Find may give no pool, in which case there are no shots to take away.
    if (SpitterProjectilePool* pool = SpitterProjectilePool::Find(sceneObject().engine()))
        pool->RemoveShotsOf(*this);
}

grids::WorldGrid& Spitter::Grid() const {
    grids::WorldGrid* g = grid_.Get();
    // Falls back to the active scene's grid when grid_ is empty, for instance when called before
    // Start.
    if (!g) g = &player_module::IngameSceneLink::Require("Spitter").SceneGrid();
    return *g;
}

void Spitter::Play(const std::string& soundId) {
    if (soundId.empty()) return;
    if (auto* audio = audioService_.Get()) audio->SoundEffectTriggered(soundId);
}

void Spitter::OnCharge() {
    Play(chargeSoundId);
}

void Spitter::OnHit() {
    // Played once per volley, however many directions there are.
    Play(fireSoundId);
    const engine::SceneObject& self = sceneObject();
    SpitterProjectilePool& pool = SpitterProjectilePool::Of(sceneObject().engine());
    for (Direction direction : directions) {
        SpitterProjectile* projectile = &pool.Spawn(projectilePrototype);
        engine::SceneObject& shot = projectile->sceneObject();
        // The position has to be set before ShootFrom, which launches the projectile from where it
        // stands.
        shot.SetPosition(self.position());
        shot.SetRotation(self.rotation());
        projectile->ShootFrom(*this, direction);
    }
}

}  // namespace corvant::tessel::ingame_scene::hazards
