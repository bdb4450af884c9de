// AudioDevice: what a platform's sound output offers the audio system: voices that play a clip
// from its start at a gain, looping or once, and report whether they still sound. The audio
// system keeps the game's view of playback on its own clock; it asks the device only when a
// voice it has ended is done sounding. It calls Advance once per frame with the real time that
// passed; a device that plays for real may ignore it, the null device keeps time with it.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

struct VoiceId {
    uint32_t index = 0;  // 0: no voice
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const VoiceId&) const = default;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    // Starts the clip from its beginning at a linear gain; an empty id when it cannot play.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) = 0;
    // Ends the voice and frees it; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // False once a voice that does not loop has played its clip to the end (or was stopped).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void Advance(double seconds) = 0;
    // Holds or resumes every voice (the application lost or regained focus).
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
