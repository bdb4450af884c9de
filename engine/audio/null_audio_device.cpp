/*
 * Imitates a sound device without output by moving voice positions on in Advance. Voices live in
 * slots that are reused through a free list, and an id names a slot together with its generation.
 * A voice that reaches its end keeps its slot until Stop is called.
 */
#include "engine/audio/null_audio_device.h"

#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) {
    // Ids count slots from 1, so index 0 means no voice.
    if (id.index == 0 || id.index > voices_.size()) return nullptr;
    Voice& v = voices_[id.index - 1];
    return v.live && v.generation == id.generation ? &v : nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) const {
    return const_cast<NullAudioDevice*>(this)->Find(id);
}

VoiceId NullAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) {
    if (!clip) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        voices_.emplace_back();
        index = static_cast<uint32_t>(voices_.size());
    }
    Voice& v = voices_[index - 1];
    v.live = true;
    v.playing = true;
    v.loop = loop;
    v.gain = gain;
    v.position = 0;
    v.length = clip->length();
    v.clip = clip;
    return {index, v.generation};
}

void NullAudioDevice::Stop(VoiceId id) {
    Voice* v = Find(id);
    if (!v) return;
    v->live = false;
    v->playing = false;
    v->clip.reset();
    // Makes old ids stale: after {3, 5} is stopped, slot 3 is next handed out as {3, 6}, and calls
    // with {3, 5} do nothing.
    ++v->generation;
    free_.push_back(id.index);
}

void NullAudioDevice::SetGain(VoiceId id, float gain) {
    if (Voice* v = Find(id)) v->gain = gain;
}

void NullAudioDevice::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->loop = loop;
}

bool NullAudioDevice::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->playing;
}

float NullAudioDevice::Gain(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->gain : 0.f;
}

// Includes voices that have finished but were not stopped.
std::size_t NullAudioDevice::LiveVoices() const {
    return voices_.size() - free_.size();
}

void NullAudioDevice::Advance(double seconds) {
    if (paused_) return;
    for (Voice& v : voices_) {
        if (!v.live || !v.playing) continue;
        v.position += seconds;
        if (v.position < v.length) continue;
        if (v.loop && v.length > 0) {
            // Carries the overshoot into the next round, so long frames do not make the loop
            // drift.
            v.position = std::fmod(v.position, v.length);
        } else {
            v.position = 0;
            v.playing = false;
        }
    }
}

}  // namespace engine
