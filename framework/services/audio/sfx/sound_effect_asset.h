// SoundEffectAsset: the designer's settings of one sound effect, common to every kind: how soon
// it may play again, how many of its sounds may play at once, their volume and mixer group. Each
// kind is its own asset class and says which it is in its file ("kind": "Simple", "Random",
// "Successive" or "Looped"), so that a table can refer to any of them by path alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace corvant::plinth::services::audio {
class AudioService;
}

namespace corvant::plinth::services::audio::sfx {

class ISoundEffect;

class SoundEffectAsset : public engine::DataAsset {
  public:
    float minInterval = 0.1f;
    int32_t maxPlayableAtOnce = 20;
    float volume = 0.5f;
    engine::AudioMixerGroupRef mixerGroup;

    float MinInterval() const { return minInterval; }
    int32_t MaxPlayableAtOnce() const { return maxPlayableAtOnce; }
    float Volume() const { return volume; }
    const engine::AudioMixerGroupRef& MixerGroup() const { return mixerGroup; }

    void Describe(engine::Fields& f) final;
    // Makes the run-time effect of this asset.
    virtual std::unique_ptr<ISoundEffect> BuildSoundEffect(AudioService& service) = 0;
    // The name written in the file's "kind".
    virtual const char* KindName() const = 0;
    // Fails, naming the sound id, when the effect would have no clip to play.
    virtual void CheckPlayable(const std::string& id) const = 0;

  protected:
    virtual void DescribeKind(engine::Fields& f) = 0;
};

// Loads a sound effect asset of the kind its file names.
std::shared_ptr<SoundEffectAsset> LoadSoundEffectAsset(engine::AssetDatabase& assets,
                                                       const std::string& path);
inline std::shared_ptr<SoundEffectAsset> LoadAsset(engine::AssetDatabase& assets,
                                                   const std::string& path,
                                                   engine::AssetTag<SoundEffectAsset>) {
    return LoadSoundEffectAsset(assets, path);
}

// A table's reference to a sound effect asset of any kind, written "asset:audio/sfx/click.json".
using SoundEffectAssetRef = engine::AssetRef<SoundEffectAsset>;

}  // namespace corvant::plinth::services::audio::sfx
