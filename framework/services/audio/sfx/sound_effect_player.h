// SoundEffectPlayer: one pooled sound object. It plays one sound on its audio source, checks every
// frame whether the source has stopped, and then goes back to its pool and tells the effect that
// started it. In the pool its object is switched off, which also ends a pending check.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/function.h"
#include "engine/core/ref.h"
#include "engine/core/routines.h"
#include "framework/pooling/object_pool.h"

namespace corvant::plinth::services::audio::sfx {

class SoundEffectPlayer;

}  // namespace corvant::plinth::services::audio::sfx

namespace corvant::plinth::services::audio {
// Told when a player's sound has ended, after the player went back to its pool.
using AudioPlayerCallback = engine::Function<void(sfx::SoundEffectPlayer&)>;
}  // namespace corvant::plinth::services::audio

namespace corvant::plinth::services::audio::sfx {

class SoundEffectPlayer : public engine::Component, public pooling::IPoolable<SoundEffectPlayer> {
  public:
    void Describe(engine::Fields& f) override { f.Required("source", source); }

    void Play(std::shared_ptr<engine::AudioClip> clip, float volume, AudioPlayerCallback callback,
              const engine::AudioMixerGroupRef& group, bool looping);
    // Stops the source at once; the end is then handled as usual on the next check.
    void ForceStop();

    void OnSpawned() override;
    void OnDespawned() override;
    void OnBuilt(pooling::ObjectPool<SoundEffectPlayer>& pool) override;

    engine::Ref<engine::AudioSource> source;

  private:
    void OnFinishedPlaying();

    pooling::ObjectPool<SoundEffectPlayer>* owner_ = nullptr;
    AudioPlayerCallback callback_;
    engine::RoutineHandle check_;
};

}  // namespace corvant::plinth::services::audio::sfx
