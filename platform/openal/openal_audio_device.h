// OpenAlAudioDevice: real sound output through OpenAL. Each clip is uploaded once as a 16-bit
// buffer (and freed once the clip is gone), its samples read from the clip cache when the device
// has one (see engine/audio/clip_cache.h); each voice is an OpenAL source playing one buffer at
// the gain the audio system computes from the source's volume and its mixer groups. Sources are
// reused, so steady play creates none.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_cache.h"

namespace engine {
class Engine;
}  // namespace engine

namespace platform::openal {

class OpenAlAudioDevice final : public engine::AudioDevice {
  public:
    // Opens the default output device; null, with the reason in `why`, when there is none.
    static std::unique_ptr<OpenAlAudioDevice> Open(std::string& why);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    const char* Name() const override { return "OpenAL"; }
    // The output device's own name.
    const std::string& deviceName() const { return deviceName_; }
    // Where synthesized clips are kept between runs (none: they are synthesized every run).
    void SetClipCache(std::unique_ptr<engine::ClipCache> cache) { cache_ = std::move(cache); }
    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>& clip, float gain, bool loop) override;
    void Stop(engine::VoiceId voice) override;
    void SetGain(engine::VoiceId voice, float gain) override;
    void SetLoop(engine::VoiceId voice, bool loop) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void Advance(double) override {}
    void SetPaused(bool paused) override;

  private:
    OpenAlAudioDevice(void* device, void* context);
    struct Voice {
        uint32_t generation = 1;
        bool live = false;
        unsigned source = 0;
        std::shared_ptr<const engine::AudioClip> clip;
    };
    struct Buffer {
        std::weak_ptr<const engine::AudioClip> clip;
        unsigned buffer = 0;
    };
    const Voice* Find(engine::VoiceId id) const;
    // The clip's buffer, uploading it on first use; 0 when it cannot be made.
    unsigned BufferFor(const std::shared_ptr<const engine::AudioClip>& clip);
    void ReleaseUnusedBuffers();

    void* device_;
    void* context_;
    std::string deviceName_;
    std::vector<Voice> voices_;
    std::vector<uint32_t> freeVoices_;
    std::vector<unsigned> idleSources_;
    std::unordered_map<const engine::AudioClip*, Buffer> buffers_;
    std::unique_ptr<engine::ClipCache> cache_;
    bool paused_ = false;
    bool warnedNoSource_ = false;
};

// Hands the engine's audio system an OpenAL device, keeping synthesized clips in `clipCache` when
// that names a folder. With no sound device it logs one warning and the game goes on with the
// null device, which still keeps time (and synthesizes nothing). True when OpenAL is in use.
bool InstallOpenAlAudio(engine::Engine& engine, const std::string& clipCache = {});

}  // namespace platform::openal
