/*
 * Builds the runtime effect from its asset and hands out one clip per play. The effect counts its
 * picks since the last reset and, after each pick, works out from that total which clip comes
 * next. The reset event sets both numbers back to zero, so the next play takes the first clip
 * again.
 */
#include "framework/services/audio/sfx/sucessive_sound_effect.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "framework/services/audio/audio_service.h"

namespace corvant::plinth::services::audio::sfx {

std::unique_ptr<ISoundEffect> SucessiveSoundEffectAsset::BuildSoundEffect(AudioService& service) {
    auto effect = std::make_unique<SucessiveSoundEffect>(*this);
    // No reset event: the sequence never starts over.
    if (!resetEvent.empty()) service.SubscribeToEvent(resetEvent, *effect);
    return effect;
}

void SucessiveSoundEffectAsset::CheckPlayable(const std::string& id) const {
    if (clipList.empty())
        throw engine::AssetError(assetPath(), "/clipList",
                                 "the sound \"" + id + "\" has an empty clip list");
    for (std::size_t i = 0; i < clipList.size(); ++i)
        if (!clipList[i])
            throw engine::AssetError(
                assetPath(), "/clipList/" + std::to_string(i),
                "the sound \"" + id + "\" has an empty entry in its clip list");
}

// Returns the clip at the current index and only then moves on. The list must hold at least one
// clip, as CheckPlayable demands, since the index is read directly and n is used as a divisor.
std::shared_ptr<engine::AudioClip> SucessiveSoundEffect::GetNextAudioClip() {
    const auto& clips = asset_->clipList;
    const int32_t n = static_cast<int32_t>(clips.size());
    auto clip = clips[static_cast<std::size_t>(audioIndex_)].shared();
    ++totalIndex_;
    switch (asset_->loopMode) {
        case SucessiveSoundEffectAsset::LoopMode::Cap:
            // With 3 clips the indexes run 0, 1, 2, 2, 2.
            audioIndex_ = std::min(totalIndex_, n - 1);
            break;
        case SucessiveSoundEffectAsset::LoopMode::Loop:
            audioIndex_ = totalIndex_ % n;
            break;
        case SucessiveSoundEffectAsset::LoopMode::Yoyo: {
            // With 3 clips, totals 3, 4 and 5 give turn 1 and r 0, 1, 2, so indexes 2, 1, 0; total
            // 6 gives turn 2 and index 0 again.
            const int32_t turn = totalIndex_ / n, r = totalIndex_ % n;
            audioIndex_ = turn % 2 == 0 ? r : n - 1 - r;
            break;
        }
        default:
            throw engine::NotImplementedError(
                "successive sound effect loop mode " +
                std::to_string(static_cast<int32_t>(asset_->loopMode)));
    }
    return clip;
}

}  // namespace corvant::plinth::services::audio::sfx
