/*
 * Fades one audio source by a routine that sets its volume. FadeIn and FadeOut both go through
 * Fade, which stops the running fade and starts from the current volume, so turning back midway
 * makes no jump. OnBuilt supplies the pool that a finished fade-out returns the object to.
 */
#include "framework/services/audio/bgm/internal/bgm_track_player.h"

#include <cmath>

#include "engine/core/engine.h"

namespace corvant::plinth::services::audio::bgm::internal {

void BGMTrackPlayer::Describe(engine::Fields& f) {
    f.Required("source", source);
    engine::CheckedField(
        f, "fullFadeDuration", fullFadeDuration, [](float v) { return std::isfinite(v) && v >= 0; },
        "seconds, 0 or more");
}

bool BGMTrackPlayer::IsFading() const {
    return sceneObject().engine().routines().IsRunning(activeFadeRoutine_);
}

void BGMTrackPlayer::Fade(float goal, engine::Function<void()> end) {
    auto& routines = sceneObject().engine().routines();
    routines.Stop(activeFadeRoutine_);
    activeFadeRoutine_ = {};
    const float start = Volume();
    // The time scales with the distance left: from 0.25 to 1 with a fullFadeDuration of 0.5 takes
    // 0.75 * 0.5 = 0.375 seconds.
    const float duration = std::fabs(goal - start) * fullFadeDuration;
    activeFadeRoutine_ = routines.LerpOverTime(
        *this,
        [this](float v) {
            if (source) source->SetVolume(v);
        },
        duration, start, goal, std::move(end));
}

void BGMTrackPlayer::FadeIn(std::shared_ptr<engine::AudioClip> clip,
                            const engine::AudioMixerGroupRef& outputGroup,
                            engine::Function<void()> despawnCallback) {
    despawnCallback_ = std::move(despawnCallback);
    sceneObject().engine().routines().Stop(activeFadeRoutine_);
    activeFadeRoutine_ = {};
    // A clip that is still playing, for example during its fade-out, keeps its position; only its
    // volume turns back up.
    if (source->clip() != clip || !source->isPlaying()) {
        source->SetClip(std::move(clip));
        source->SetOutputAudioMixerGroup(outputGroup);
        source->Play();
    }
    Fade(1.f, nullptr);
}

void BGMTrackPlayer::FadeOut() {
    Fade(0.f, [this] {
        activeFadeRoutine_ = {};
        if (pool_) pool_->Despawn(this);
    });
}

void BGMTrackPlayer::OnBuilt(pooling::ObjectPool<BGMTrackPlayer>& pool) {
    pool_ = &pool;
    if (source) source->SetLoop(true);
}

void BGMTrackPlayer::OnDespawned() {
    // Moved out first, so the member is already empty if the callback starts another fade-in.
    engine::Function<void()> callback = std::move(despawnCallback_);
    if (callback) callback();
}

}  // namespace corvant::plinth::services::audio::bgm::internal
