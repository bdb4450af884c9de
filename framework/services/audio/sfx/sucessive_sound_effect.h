// SucessiveSoundEffect: clips in order. The next index follows the asset's loop mode: Cap stays on
// the last clip, Loop starts again from the first, Yoyo turns back at each end (playing each end
// clip twice in a row). The reset event puts the sequence back to the first clip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/services/audio/sfx/sound_effect.h"
#include "framework/services/audio/sfx/sound_effect_asset.h"
#include "framework/services/events/i_event_trigger.h"

namespace corvant::plinth::services::audio::sfx {

class SucessiveSoundEffectAsset : public SoundEffectAsset {
  public:
    enum class LoopMode : int32_t { Cap = 0, Loop = 1, Yoyo = 2 };

    std::vector<engine::AssetRef<engine::AudioClip>> clipList;
    std::string resetEvent;
    LoopMode loopMode = LoopMode::Cap;

    const std::vector<engine::AssetRef<engine::AudioClip>>& ClipList() const { return clipList; }
    const std::string& ResetEvent() const { return resetEvent; }
    LoopMode Loop() const { return loopMode; }
    std::unique_ptr<ISoundEffect> BuildSoundEffect(AudioService& service) override;
    const char* KindName() const override { return "Successive"; }
    void CheckPlayable(const std::string& id) const override;

  protected:
    void DescribeKind(engine::Fields& f) override {
        f.Required("clipList", clipList);
        f("resetEvent", resetEvent);
        f.Enum("loopMode", loopMode, {{"Cap", 0}, {"Loop", 1}, {"Yoyo", 2}});
    }
};

class SucessiveSoundEffect : public SoundEffect<SucessiveSoundEffectAsset>,
                             public events::IEventTrigger {
  public:
    using SoundEffect::SoundEffect;

    // The reset event fired.
    void OnTriggered() override {
        totalIndex_ = 0;
        audioIndex_ = 0;
    }
    int32_t totalIndex() const { return totalIndex_; }
    int32_t audioIndex() const { return audioIndex_; }

  protected:
    std::shared_ptr<engine::AudioClip> GetNextAudioClip() override;

  private:
    int32_t totalIndex_ = 0;
    int32_t audioIndex_ = 0;
};

}  // namespace corvant::plinth::services::audio::sfx
