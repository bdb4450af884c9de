// LoopedSoundEffect: one clip played looping until the asset's stop event fires; then every
// player of the loop is stopped and returns to the pool on its next check. Loops count against
// maxPlayableAtOnce until they are stopped.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/services/audio/sfx/sound_effect.h"
#include "framework/services/audio/sfx/sound_effect_asset.h"
#include "framework/services/events/i_event_trigger.h"

namespace corvant::plinth::services::audio::sfx {

class LoopedSoundEffectAsset : public SoundEffectAsset {
  public:
    std::string StopEvent;
    engine::AssetRef<engine::AudioClip> clip;

    const engine::AssetRef<engine::AudioClip>& Clip() const { return clip; }
    std::unique_ptr<ISoundEffect> BuildSoundEffect(AudioService& service) override;
    const char* KindName() const override { return "Looped"; }
    void CheckPlayable(const std::string& id) const override;

  protected:
    void DescribeKind(engine::Fields& f) override {
        f.Required("StopEvent", StopEvent);
        f.Required("clip", clip);
    }
};

class LoopedSoundEffect : public SoundEffect<LoopedSoundEffectAsset>, public events::IEventTrigger {
  public:
    using SoundEffect::SoundEffect;

    // The stop event fired.
    void OnTriggered() override;
    std::size_t ActivePlayerCount() const { return activePlayers_.size(); }

  protected:
    void MakePlayerPlay(SoundEffectPlayer& player) override;
    // A player whose loop ended leaves the list, so a later stop event never reaches it after
    // the pool has handed it to another sound.
    void OnLoopFinished(SoundEffectPlayer& player);
    std::shared_ptr<engine::AudioClip> GetNextAudioClip() override { return asset_->clip.shared(); }

  private:
    std::vector<engine::Ref<SoundEffectPlayer>> activePlayers_;
    std::vector<engine::Ref<SoundEffectPlayer>> stopping_;
};

}  // namespace corvant::plinth::services::audio::sfx
