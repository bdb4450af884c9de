// BGMTrackPlayer: one pooled music track object. It fades its looping source in and out at a
// constant speed, one full volume range per fullFadeDuration, with at most one fade running, and
// goes back to its pool once a fade-out has reached silence.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/function.h"
#include "engine/core/routines.h"
#include "framework/pooling/object_pool.h"

namespace corvant::plinth::services::audio::bgm::internal {

class BGMTrackPlayer : public engine::Component, public pooling::IPoolable<BGMTrackPlayer> {
  public:
    void Describe(engine::Fields& f) override;

    // Starts `clip` from its beginning unless it is playing already, then fades to full volume.
    void FadeIn(std::shared_ptr<engine::AudioClip> clip,
                const engine::AudioMixerGroupRef& outputGroup,
                engine::Function<void()> despawnCallback);
    // Fades to silence, then returns to the pool.
    void FadeOut();

    void OnBuilt(pooling::ObjectPool<BGMTrackPlayer>& pool) override;
    void OnSpawned() override {}
    void OnDespawned() override;

    engine::Ref<engine::AudioSource> source;
    float fullFadeDuration = 0.5f;
    bool IsFading() const;

  private:
    float Volume() const { return source ? source->volume() : 0.f; }
    void Fade(float goal, engine::Function<void()> end);

    pooling::ObjectPool<BGMTrackPlayer>* pool_ = nullptr;
    engine::RoutineHandle activeFadeRoutine_;
    engine::Function<void()> despawnCallback_;
};

}  // namespace corvant::plinth::services::audio::bgm::internal
