// RandomSoundEffect: one of several clips, each equally likely.
#pragma once

#include <vector>

#include "framework/services/audio/sfx/sound_effect.h"
#include "framework/services/audio/sfx/sound_effect_asset.h"

namespace corvant::plinth::services::audio::sfx {

class RandomSoundEffectAsset : public SoundEffectAsset {
  public:
    // Repeats are allowed and raise the odds: a clip listed twice among three entries is drawn two
    // times in three on average.
    std::vector<engine::AssetRef<engine::AudioClip>> clipChoices;

    const std::vector<engine::AssetRef<engine::AudioClip>>& ClipChoices() const {
        return clipChoices;
    }
    std::unique_ptr<ISoundEffect> BuildSoundEffect(AudioService& service) override;
    const char* KindName() const override { return "Random"; }
    // Must pass before a play, since the draw does not check the list itself.
    void CheckPlayable(const std::string& id) const override;

  protected:
    void DescribeKind(engine::Fields& f) override { f.Required("clipChoices", clipChoices); }
};

// Remembers no earlier draw, so the same clip can come up twice in a row.
class RandomSoundEffect : public SoundEffect<RandomSoundEffectAsset> {
  public:
    using SoundEffect::SoundEffect;

  protected:
    std::shared_ptr<engine::AudioClip> GetNextAudioClip() override;
};

}  // namespace corvant::plinth::services::audio::sfx
