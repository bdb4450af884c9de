// LaggingAudioDevice: a sound card that disagrees with the frames, as a real one does: it has a
// voice for every other sound only (the rest are dropped, as when every source is busy), and its
// voices sound on until they are stopped (as a device running behind the frames would).
#pragma once

#include "engine/audio/audio_device.h"

namespace test_support {

class LaggingAudioDevice final : public engine::AudioDevice {
  public:
    const char* Name() const override { return "lagging"; }
    engine::VoiceId Play(const std::shared_ptr<const engine::AudioClip>&, float, bool) override {
        if (++plays % 2 == 0) return {};
        ++live;
        return {plays, 1};
    }
    void Stop(engine::VoiceId voice) override {
        if (voice) --live;
    }
    void SetGain(engine::VoiceId, float) override {}
    void SetLoop(engine::VoiceId, bool) override {}
    bool IsPlaying(engine::VoiceId) const override { return true; }
    void Advance(double) override {}
    void SetPaused(bool) override {}

    uint32_t plays = 0;
    int live = 0;  // voices played and not yet stopped
};

}  // namespace test_support
