// ISoundEffect and SoundEffect<T>: the run-time side of a sound effect. One exists per sound id
// for the whole run, so its limits, its stopwatch and (for some kinds) its position in a clip
// sequence are shared by every caller of that id. An effect may play when fewer than
// maxPlayableAtOnce of its sounds are playing and, unless it never played, strictly more than
// minInterval seconds of scaled game time have passed since it last started.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "framework/services/audio/sfx/sound_effect_player.h"
#include "framework/utils/stop_watch.h"

namespace corvant::plinth::services::audio::sfx {

class ISoundEffect {
  public:
    virtual ~ISoundEffect() = default;
    virtual bool CanPlay() const = 0;
    virtual void PlayOn(SoundEffectPlayer& player) = 0;
};

template <class T>
class SoundEffect : public ISoundEffect {
  public:
    // The asset belongs to the sound table, which the audio service keeps for the whole run.
    explicit SoundEffect(T& asset) : asset_(&asset) {}

    bool CanPlay() const override {
        if (amountPlaying_ >= asset_->maxPlayableAtOnce) return false;
        // The watch first runs when the effect first plays.
        if (!lastPlayedStopwatch_.IsPlaying()) return true;
        return lastPlayedStopwatch_.Elapsed() > asset_->minInterval;
    }
    void PlayOn(SoundEffectPlayer& player) override {
        lastPlayedStopwatch_.Reset();
        ++amountPlaying_;
        MakePlayerPlay(player);
    }
    void OnFinishedPlayingOn(SoundEffectPlayer&) { --amountPlaying_; }

    const T& asset() const { return *asset_; }
    int32_t amountPlaying() const { return amountPlaying_; }

  protected:
    virtual void MakePlayerPlay(SoundEffectPlayer& player) {
        player.Play(GetNextAudioClip(), asset_->volume, FinishedCallback(), asset_->mixerGroup,
                    false);
    }
    virtual std::shared_ptr<engine::AudioClip> GetNextAudioClip() = 0;

    AudioPlayerCallback FinishedCallback() {
        return [this](SoundEffectPlayer& p) { OnFinishedPlayingOn(p); };
    }

    T* asset_;

  private:
    plinth::utils::StopWatch lastPlayedStopwatch_;
    int32_t amountPlaying_ = 0;
};

}  // namespace corvant::plinth::services::audio::sfx
