/*
 * Keeps a dense list of entries, each holding a source, its voice and the gain and loop flag last
 * sent to the device, while the source stores the index of its entry. Play and Stop change that
 * list at once. BeginFrame later drops entries whose voice has ended or whose source is gone, and
 * Render sends on only the values that changed. Removal moves the last entry into the gap, so the
 * stored indices must be kept in step.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"

namespace engine {

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) {
    playing_.reserve(64);
}

AudioSystem::~AudioSystem() {
    for (Entry& e : playing_) {
        device_->Stop(e.voice);
        if (AudioSource* s = e.source.Get()) {
            s->playing_ = false;
            s->voice_ = {};
            s->entry_ = -1;
        }
    }
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Voice ids mean something only to the device that issued them, so the list is emptied against
    // the old device before it is replaced.
    while (!playing_.empty()) {
        device_->Stop(playing_.back().voice);
        Remove(playing_.size() - 1);
    }
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    device_->SetPaused(paused_);
}

float AudioSystem::GainOf(const AudioSource& s) {
    return s.volume_ * s.output_.Gain();
}

void AudioSystem::Play(AudioSource& source) {
    // A restart stops the old voice but keeps the source's entry, which is then refilled in place
    // instead of being added twice.
    if (source.voice_) device_->Stop(source.voice_);
    const float gain = GainOf(source);
    source.voice_ = device_->Play(source.clip_.shared(), gain, source.loop_);
    // An empty id means the device started nothing, as the null device does for a null clip; a
    // leftover entry would then point at the stopped voice.
    if (!source.voice_) {
        if (source.entry_ >= 0) Remove(static_cast<std::size_t>(source.entry_));
        source.playing_ = false;
        return;
    }
    source.playing_ = true;
    if (source.entry_ < 0) {
        source.entry_ = static_cast<int32_t>(playing_.size());
        playing_.push_back({&source, source.voice_, gain, source.loop_});
    } else {
        Entry& e = playing_[static_cast<std::size_t>(source.entry_)];
        e.voice = source.voice_;
        e.gain = gain;
        e.loop = source.loop_;
    }
}

void AudioSystem::Stop(AudioSource& source) {
    if (source.voice_) device_->Stop(source.voice_);
    if (source.entry_ >= 0) Remove(static_cast<std::size_t>(source.entry_));
    source.playing_ = false;
}

void AudioSystem::Remove(std::size_t index) {
    if (AudioSource* s = playing_[index].source.Get()) {
        s->entry_ = -1;
        s->voice_ = {};
        s->playing_ = false;
    }
    // With four entries, removing index 1 copies entry 3 into slot 1 and sets that source's index
    // to 1.
    if (index + 1 != playing_.size()) {
        playing_[index] = playing_.back();
        if (AudioSource* moved = playing_[index].source.Get())
            moved->entry_ = static_cast<int32_t>(index);
    }
    playing_.pop_back();
}

void AudioSystem::BeginFrame() {
    const double dt = Engine::HasCurrent() ? Engine::Current().time().unscaledDeltaTime : 0.0;
    if (!paused_) clock_ += dt;
    device_->Advance(dt);
    // Walking from the back means the entry Remove swaps into slot i has already been checked, so
    // none is skipped.
    for (std::size_t i = playing_.size(); i-- > 0;) {
        Entry& e = playing_[i];
        if (!e.source.Get() || !device_->IsPlaying(e.voice)) {
            device_->Stop(e.voice);
            Remove(i);
        }
    }
}

void AudioSystem::Render() {
    for (std::size_t i = playing_.size(); i-- > 0;) {
        Entry& e = playing_[i];
        AudioSource* s = e.source.Get();
        if (!s) {
            device_->Stop(e.voice);
            Remove(i);
            continue;
        }
        const float gain = GainOf(*s);
        if (gain != e.gain) {
            device_->SetGain(e.voice, gain);
            e.gain = gain;
        }
        if (s->loop_ != e.loop) {
            device_->SetLoop(e.voice, s->loop_);
            e.loop = s->loop_;
        }
    }
}

void AudioSystem::OnApplicationPause(bool paused) {
    paused_ = paused;
    device_->SetPaused(paused);
}

}  // namespace engine
