// AudioSystem: the engine module behind every AudioSource. It owns the sound output (the null
// device until the platform hands in a real one), starts and stops the sources' voices, and once
// per frame: at the start of the frame it moves the audio clock on by the real time that passed
// and marks sources whose clip has ended as no longer playing (so a clip started at time t reads
// as ended from the first frame at or after t + length); after LateUpdate it applies volumes,
// loop flags and mixer-group gains.
// Steady play allocates nothing: the list of playing sources keeps its capacity.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    // Replaces the output device; sources playing on the old one stop. Null means the null device.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    // Seconds of audio time: real time, standing still while the application is paused.
    double clock() const { return clock_; }
    std::size_t PlayingCount() const { return playing_.size(); }

    int Priority() const override { return 100; }
    void BeginFrame() override;
    void Render() override;
    void OnApplicationPause(bool paused) override;

  private:
    friend class AudioSource;
    struct Entry {
        Ref<AudioSource> source;
        VoiceId voice;
        float gain;
        bool loop;
    };
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void Remove(std::size_t index);
    static float GainOf(const AudioSource& source);

    std::unique_ptr<AudioDevice> device_;
    std::vector<Entry> playing_;
    double clock_ = 0;
    bool paused_ = false;
};

}  // namespace engine
