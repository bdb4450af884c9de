// AudioSystem: the engine module behind every AudioSource. It owns the sound output (the null
// device until the platform hands in a real one) and keeps every source's playback on its own
// audio clock: at the start of each frame the clock moves on by the real time that passed, and a
// clip started at time t reads as ended from the first frame at or after t + length. Whether a
// source plays is the engine's arithmetic, never the device's report: a sound card that runs a
// little behind or ahead of the frames, or drops a sound it has no voice for, changes nothing
// the game sees, so a recorded run plays back the same on the null device. A voice the engine
// has ended may still sound out on a real device; it is freed once the device finishes it.
// After LateUpdate the system applies volumes, loop flags and mixer-group gains.
// Steady play allocates nothing: the lists of playing sources and of ending voices keep their
// capacity.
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
        VoiceId voice;  // none when the device could not play the clip
        float gain;
        bool loop;
        double position;  // seconds into the clip on the audio clock
        double length;
    };
    struct Ending {
        VoiceId voice;
        double since;  // audio clock when the engine ended it
    };
    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void Remove(std::size_t index);
    // Lets a voice that the audio clock ended sound out, freeing it when the device is done.
    void LetRing(VoiceId voice);
    double PositionOf(const AudioSource& source) const;
    static float GainOf(const AudioSource& source);

    std::unique_ptr<AudioDevice> device_;
    std::vector<Entry> playing_;
    std::vector<Ending> ending_;
    double clock_ = 0;
    bool paused_ = false;
};

}  // namespace engine
