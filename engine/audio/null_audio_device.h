// NullAudioDevice: no sound card, but time is kept: each voice's position moves on with the real
// time the audio system advances it by, so a clip that does not loop stops playing after its
// length, exactly as it would on a real device.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
  public:
    const char* Name() const override { return "null"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(double seconds) override;
    void SetPaused(bool paused) override { paused_ = paused; }

    // The gain a voice plays at (for tests); 0 when it is not live.
    float Gain(VoiceId voice) const;
    std::size_t LiveVoices() const;

  private:
    struct Voice {
        uint32_t generation = 1;
        bool live = false;
        bool playing = false;
        bool loop = false;
        float gain = 1.f;
        double position = 0;
        double length = 0;
        std::shared_ptr<const AudioClip> clip;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    std::vector<Voice> voices_;
    std::vector<uint32_t> free_;
    bool paused_ = false;
};

}  // namespace engine
