// AudioSource: a scene component that plays one clip at a volume, once or looping, routed to a
// mixer group. Play starts the clip from its beginning (again, when it was playing); the source
// stays "playing" until the clip has played to its end on the audio clock, or until Stop, or
// until the component or its object is switched off. With playOnAwake it plays each time it is
// switched on. Changes of volume, loop and group are heard from the end of the frame.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
  public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip while playing, else 0.
    float time() const;

    const std::shared_ptr<AudioClip>& clip() const { return clip_.shared(); }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float v);
    bool loop() const { return loop_; }
    void SetLoop(bool v) { loop_ = v; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    const AudioMixerGroupRef& outputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(AudioMixerGroupRef group) { output_ = std::move(group); }

  private:
    friend class AudioSystem;
    AudioSystem* System() const;

    AssetRef<AudioClip> clip_;
    float volume_ = 1.f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    AudioMixerGroupRef output_;

    bool playing_ = false;
    VoiceId voice_;
    int32_t entry_ = -1;  // index in the audio system's list of playing sources
};

}  // namespace engine
