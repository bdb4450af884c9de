/*
 * Keeps the settings of one sound and decides when it may start or stop, leaving the playback to
 * the audio system. That system fills in the voice and list index on Play, clears them on Stop,
 * and reads volume, loop flag and group back from here.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void AudioSource::Describe(Fields& f) {
    f("clip", clip_);
    if (f.Enter("volume", false)) {
        f.Visit(volume_);
        // The range is tested in negated form so that a NaN fails as well.
        if (f.loading() && !(volume_ >= 0 && volume_ <= 1)) f.Fail("expected a volume from 0 to 1");
        f.Leave();
    }
    f("loop", loop_);
    f("playOnAwake", playOnAwake_);
    f("outputAudioMixerGroup", output_);
}

AudioSystem* AudioSource::System() const {
    return sceneObject().engine().FindSystem<AudioSystem>();
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source on '{0}'", sceneObject().name());
        return;
    }
    sceneObject().engine().GetSystem<AudioSystem>().Play(*this);
}

void AudioSource::Stop() {
    // A source can be playing without a voice when the device had none to give, so both are
    // tested.
    if (!playing_ && !voice_) return;
    if (AudioSystem* s = System()) s->Stop(*this);
    playing_ = false;
}

float AudioSource::time() const {
    if (!playing_) return 0.f;
    AudioSystem* s = System();
    return s ? static_cast<float>(s->PositionOf(*this)) : 0.f;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_.shared()) return;
    Stop();
    clip_ = AssetRef<AudioClip>(std::move(clip));
}

void AudioSource::SetVolume(float v) {
    // NaN fails the comparison and becomes 0, as negative values do.
    volume_ = v > 0 ? std::min(v, 1.f) : 0.f;
}

}  // namespace engine
