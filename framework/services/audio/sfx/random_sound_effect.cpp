/*
 * Draws a clip at random for each play, from a list that CheckPlayable tests for emptiness and
 * empty entries.
 */
#include "framework/services/audio/sfx/random_sound_effect.h"

#include "engine/core/errors.h"
#include "engine/core/random.h"

namespace corvant::plinth::services::audio::sfx {

std::unique_ptr<ISoundEffect> RandomSoundEffectAsset::BuildSoundEffect(AudioService&) {
    return std::make_unique<RandomSoundEffect>(*this);
}

void RandomSoundEffectAsset::CheckPlayable(const std::string& id) const {
    if (clipChoices.empty())
        throw engine::AssetError(assetPath(), "/clipChoices",
                                 "the sound \"" + id + "\" has an empty clip list");
    // The index goes into the error path: an empty third entry gives /clipChoices/2.
    for (std::size_t i = 0; i < clipChoices.size(); ++i)
        if (!clipChoices[i])
            throw engine::AssetError(
                assetPath(), "/clipChoices/" + std::to_string(i),
                "the sound \"" + id + "\" has an empty entry in its clip list");
}

std::shared_ptr<engine::AudioClip> RandomSoundEffect::GetNextAudioClip() {
    const auto& choices = asset_->clipChoices;
    // With three clips the bounds are 0 and 3. The draw must leave out the upper one, because
    // index 3 lies past the end and is not checked here.
    return choices[static_cast<std::size_t>(
                       engine::Random::Range(0, static_cast<int32_t>(choices.size())))]
        .shared();
}

}  // namespace corvant::plinth::services::audio::sfx
