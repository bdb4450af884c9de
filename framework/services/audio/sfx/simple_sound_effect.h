// SimpleSoundEffect: always the same clip.
#pragma once

#include "framework/services/audio/sfx/sound_effect.h"
#include "framework/services/audio/sfx/sound_effect_asset.h"

namespace corvant::plinth::services::audio::sfx {

class SimpleSoundEffectAsset : public SoundEffectAsset {
  public:
    engine::AssetRef<engine::AudioClip> clip;

    const engine::AssetRef<engine::AudioClip>& Clip() const { return clip; }
    std::unique_ptr<ISoundEffect> BuildSoundEffect(AudioService& service) override;
    const char* KindName() const override { return "Simple"; }
    void CheckPlayable(const std::string& id) const override;

  protected:
    // Called by the base class's Describe after the shared fields.
    void DescribeKind(engine::Fields& f) override { f.Required("clip", clip); }
};

// The inherited constructor keeps a pointer to the asset, so the asset must outlive the effect.
class SimpleSoundEffect : public SoundEffect<SimpleSoundEffectAsset> {
  public:
    using SoundEffect::SoundEffect;

  protected:
    // Reads the clip from the asset on each play instead of storing it in the effect.
    std::shared_ptr<engine::AudioClip> GetNextAudioClip() override { return asset_->clip.shared(); }
};

}  // namespace corvant::plinth::services::audio::sfx
