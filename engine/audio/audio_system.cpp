/*
 * Runs playback as a list of entries moved on by frame time, while the device is only told what to
 * sound. Play and Stop edit the list, BeginFrame advances positions and retires ended clips, and
 * Render passes on changed gains and loop flags. Each source stores its index in the list, so code
 * that moves an entry must update that index too.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
// How long a voice the audio clock has ended may go on sounding before the device is made to
// stop it (a real device starts a sound a little after it was asked to).
constexpr double kRingSeconds = 0.5;
}  // namespace

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) {
    playing_.reserve(64);
    ending_.reserve(64);
}

// Sources that outlive the system are reset, so none keeps a voice or an index into a list that is
// gone.
AudioSystem::~AudioSystem() {
    for (Entry& e : playing_) {
        device_->Stop(e.voice);
        if (AudioSource* s = e.source.Get()) {
            s->playing_ = false;
            s->voice_ = {};
            s->entry_ = -1;
        }
    }
    for (const Ending& e : ending_) device_->Stop(e.voice);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Voice ids belong to the device that issued them, so they are all stopped before it is
    // replaced.
    while (!playing_.empty()) {
        device_->Stop(playing_.back().voice);
        Remove(playing_.size() - 1);
    }
    for (const Ending& e : ending_) device_->Stop(e.voice);
    ending_.clear();
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    device_->SetPaused(paused_);
}

float AudioSystem::GainOf(const AudioSource& s) {
    return s.volume_ * s.output_.Gain();
}

void AudioSystem::Play(AudioSource& source) {
    if (source.voice_) device_->Stop(source.voice_);
    const float gain = GainOf(source);
    // A device with no voice to spare plays nothing, but the source plays on the audio clock.
    source.voice_ = device_->Play(source.clip_.shared(), gain, source.loop_);
    source.playing_ = true;
    const Entry entry{&source, source.voice_, gain, source.loop_, 0.0, source.clip_->length()};
    // A source that is already listed restarts in its own entry, so it never appears twice.
    if (source.entry_ < 0) {
        source.entry_ = static_cast<int32_t>(playing_.size());
        playing_.push_back(entry);
    } else {
        playing_[static_cast<std::size_t>(source.entry_)] = entry;
    }
}

double AudioSystem::PositionOf(const AudioSource& source) const {
    return source.entry_ >= 0 ? playing_[static_cast<std::size_t>(source.entry_)].position : 0.0;
}

void AudioSystem::LetRing(VoiceId voice) {
    if (!voice) return;
    if (device_->IsPlaying(voice))
        ending_.push_back({voice, clock_});
    else
        device_->Stop(voice);
}

void AudioSystem::Stop(AudioSource& source) {
    if (source.voice_) device_->Stop(source.voice_);
    if (source.entry_ >= 0) Remove(static_cast<std::size_t>(source.entry_));
    source.playing_ = false;
}

// Fills the gap with the last entry, so order is not kept: removing index 1 of 4 moves entry 3 to
// index 1 and sets its source's index to 1. Loops that call this run from the back, where the
// entry moved in has already been handled.
void AudioSystem::Remove(std::size_t index) {
    if (AudioSource* s = playing_[index].source.Get()) {
        s->entry_ = -1;
        s->voice_ = {};
        s->playing_ = false;
    }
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
    for (std::size_t i = ending_.size(); i-- > 0;) {
        const Ending& e = ending_[i];
        if (device_->IsPlaying(e.voice) && clock_ - e.since < kRingSeconds) continue;
        device_->Stop(e.voice);
        ending_[i] = ending_.back();
        ending_.pop_back();
    }
    for (std::size_t i = playing_.size(); i-- > 0;) {
        Entry& e = playing_[i];
        if (!e.source.Get()) {
            device_->Stop(e.voice);
            Remove(i);
            continue;
        }
        // Tested after the check for vanished sources, so those are dropped even during a pause.
        if (paused_) continue;
        e.position += dt;
        if (e.position < e.length) continue;
        if (e.loop && e.length > 0) {
            // Keeps the overshoot: a 2 s loop reaching 2.1 s goes on from 0.1 s.
            e.position = std::fmod(e.position, e.length);
            continue;
        }
        LetRing(e.voice);
        Remove(i);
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
        // The entry remembers what the device was last told, so unchanged values cause no calls.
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
