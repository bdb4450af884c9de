/*
 * Plays clips through OpenAL, giving each voice a source and each clip one shared buffer. Play
 * finds or uploads the buffer, takes an idle source or makes one, and returns an id of slot index
 * and generation that the other calls look up through Find. A sound that ends by itself keeps its
 * source and slot until Stop puts them back for reuse. The calls work on the context that Open
 * makes current, so a device exists only once that has succeeded.
 */
#include "platform/openal/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace platform::openal {

namespace {
// The header stores both handles as void*, so its users need no OpenAL headers.
ALCdevice* AsDevice(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* AsContext(void* p) {
    return static_cast<ALCcontext*>(p);
}
}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no default OpenAL output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The error is read before the device is closed, as the query needs an open device.
        why =
            "OpenAL could not create a context (error " + std::to_string(alcGetError(device)) + ")";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // Turns off attenuation by distance, leaving loudness to the gains.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.f);
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context)
    : device_(device), context_(context) {
    const ALCchar* name = alcGetString(AsDevice(device), ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
}

// Sources go before buffers, because OpenAL will not delete a buffer still attached to a source,
// and the context is released before it is destroyed. A source belongs either to a live voice or
// to idleSources_, so none is deleted twice.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    for (Voice& v : voices_)
        if (v.live) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
    if (!idleSources_.empty())
        alDeleteSources(static_cast<ALsizei>(idleSources_.size()), idleSources_.data());
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
}

// Indices count from 1, and 0 means no voice. After Stop on {3, 1}, slot 3 has generation 2, so
// the old id finds nothing even when the slot plays again.
const OpenAlAudioDevice::Voice* OpenAlAudioDevice::Find(engine::VoiceId id) const {
    if (id.index == 0 || id.index > voices_.size()) return nullptr;
    const Voice& v = voices_[id.index - 1];
    return v.live && v.generation == id.generation ? &v : nullptr;
}

void OpenAlAudioDevice::ReleaseUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// Buffers are keyed by clip address, which a new clip can reuse after the old one is freed; the
// weak pointer tells the two apart.
unsigned OpenAlAudioDevice::BufferFor(const std::shared_ptr<const engine::AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        if (!it->second.clip.expired()) return it->second.buffer;
        // A new clip where a freed one used to be.
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    ReleaseUnusedBuffers();
    // Only mono and stereo have a format below. The 0 makes Play return an empty id.
    if (clip->channels() < 1 || clip->channels() > 2 || clip->samples() == 0) return 0;
    const std::span<const float> samples = clip->data(cache_.get());
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Without the clamp, a sample of 1.2 would give 39320, too large for 16 bits. 0.5 becomes
        // 16384 and -1 becomes -32767.
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    });
    // Clears any earlier error so that the check below reports only this upload.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        if (buffer) alDeleteBuffers(1, &buffer);
        engine::Log::Warning("OpenAL could not take the clip {0}", clip->name());
        return 0;
    }
    // Only successful uploads are stored, so a clip that failed is tried again at its next Play.
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

engine::VoiceId OpenAlAudioDevice::Play(const std::shared_ptr<const engine::AudioClip>& clip, float gain,
                                bool loop) {
    if (!clip) return {};
    ALuint buffer = BufferFor(clip);
    if (!buffer) return {};
    ALuint source = 0;
    if (!idleSources_.empty()) {
        source = idleSources_.back();
        idleSources_.pop_back();
    } else {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            // Every source the device has is busy: this sound is dropped.
            if (!warnedNoSource_)
                engine::Log::Warning("OpenAL has no free source; some sounds are not played");
            warnedNoSource_ = true;
            return {};
        }
        // Places the source at the listener. A reused source still has these settings, so they are
        // made just once.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    alSourcePlay(source);
    // A sound started while the device is paused waits at its beginning, and SetPaused(false) then
    // starts it.
    if (paused_) alSourcePause(source);

    uint32_t index;
    if (!freeVoices_.empty()) {
        index = freeVoices_.back();
        freeVoices_.pop_back();
    } else {
        voices_.emplace_back();
        // Taken after the new slot is added, so the size is already its index counted from 1.
        index = static_cast<uint32_t>(voices_.size());
    }
    Voice& v = voices_[index - 1];
    v.live = true;
    v.source = source;
    // Holding the clip keeps its buffer from being released while the voice uses it.
    v.clip = clip;
    return {index, v.generation};
}

void OpenAlAudioDevice::Stop(engine::VoiceId id) {
    if (!Find(id)) return;
    Voice& v = voices_[id.index - 1];
    alSourceStop(v.source);
    // Detaches the buffer so that it can be deleted once its clip is gone, even while the source
    // sits idle.
    alSourcei(v.source, AL_BUFFER, 0);
    idleSources_.push_back(v.source);
    v.live = false;
    v.source = 0;
    v.clip.reset();
    // Makes every copy of the old id stale before the slot is offered again.
    ++v.generation;
    freeVoices_.push_back(id.index);
}

void OpenAlAudioDevice::SetGain(engine::VoiceId id, float gain) {
    if (const Voice* v = Find(id)) alSourcef(v->source, AL_GAIN, gain);
}

void OpenAlAudioDevice::SetLoop(engine::VoiceId id, bool loop) {
    if (const Voice* v = Find(id)) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlAudioDevice::IsPlaying(engine::VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // Paused counts as playing, so a pause does not make voices look finished.
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlAudioDevice::SetPaused(bool paused) {
    // A repeated call must do nothing: alSourcePlay on a source already playing starts it over.
    if (paused == paused_) return;
    paused_ = paused;
    for (const Voice& v : voices_) {
        if (!v.live) continue;
        if (paused)
            alSourcePause(v.source);
        else
            alSourcePlay(v.source);  // resumes a paused source where it was
    }
}

bool InstallOpenAlAudio(engine::Engine& engine, const std::string& clipCache) {
    std::string why;
    auto device = OpenAlAudioDevice::Open(why);
    if (!device) {
        engine::Log::Warning("No sound device ({0}): the game runs without sound", why);
        return false;
    }
    engine::Log::Info("Sound through OpenAL on {0}", device->deviceName());
    // The cache is set first because the next line gives the device away.
    if (!clipCache.empty()) device->SetClipCache(std::make_unique<engine::ClipCache>(clipCache));
    engine.GetSystem<engine::AudioSystem>().SetDevice(std::move(device));
    return true;
}

}  // namespace platform::openal
