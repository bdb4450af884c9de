/*
 * Plays one clip on a source and waits for its end. Play starts a routine that watches the source;
 * once it is silent, OnFinishedPlaying returns the player to its pool and runs the callback.
 * ForceStop only stops the source, so a forced end takes the same path.
 */
#include "framework/services/audio/sfx/sound_effect_player.h"

#include "engine/core/engine.h"

namespace corvant::plinth::services::audio::sfx {

void SoundEffectPlayer::Play(std::shared_ptr<engine::AudioClip> clip, float volume,
                             AudioPlayerCallback callback, const engine::AudioMixerGroupRef& group,
                             bool looping) {
    engine::AudioSource& s = *source;
    s.SetClip(std::move(clip));
    s.SetVolume(volume);
    s.SetLoop(looping);
    s.SetOutputAudioMixerGroup(group);
    s.Play();
    callback_ = std::move(callback);
    auto& routines = sceneObject().engine().routines();
    // A check left from an earlier play would otherwise also fire for this one.
    routines.Stop(check_);
    check_ = routines.WaitUntilThenDo(
        *this, [this] { return !source || !source->isPlaying(); }, [this] { OnFinishedPlaying(); });
}

void SoundEffectPlayer::ForceStop() {
    if (source) source->Stop();
}

void SoundEffectPlayer::OnFinishedPlaying() {
    check_ = {};
    // Taken out before Despawn, so the call below does not depend on what callback_ holds once the
    // pool has the player.
    AudioPlayerCallback callback = std::move(callback_);
    if (owner_) owner_->Despawn(this);
    if (callback) callback(*this);
}

// The pool switches the object on and off around these hooks.
void SoundEffectPlayer::OnSpawned() {}

void SoundEffectPlayer::OnDespawned() {}

void SoundEffectPlayer::OnBuilt(pooling::ObjectPool<SoundEffectPlayer>& pool) {
    owner_ = &pool;
}

}  // namespace corvant::plinth::services::audio::sfx
