/*
 * Builds the effect that plays the asset's single clip, and checks that the clip is there.
 */
#include "framework/services/audio/sfx/simple_sound_effect.h"

#include "engine/core/errors.h"

namespace corvant::plinth::services::audio::sfx {

// Nothing here needs the service, as this kind listens to no event.
std::unique_ptr<ISoundEffect> SimpleSoundEffectAsset::BuildSoundEffect(AudioService&) {
    return std::make_unique<SimpleSoundEffect>(*this);
}

void SimpleSoundEffectAsset::CheckPlayable(const std::string& id) const {
    if (!clip)
        throw engine::AssetError(assetPath(), "/clip",
                                 "the sound \"" + id + "\" has no clip to play");
}

}  // namespace corvant::plinth::services::audio::sfx
