/*
 * Connects looping players to a stop event. Building an effect subscribes it, each play lists its
 * player, and OnTriggered stops the listed ones. The count of playing sounds drops later, as each
 * player reports its end to OnLoopFinished.
 */
#include "framework/services/audio/sfx/looped_sound_effect.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "framework/services/audio/audio_service.h"

namespace corvant::plinth::services::audio::sfx {

std::unique_ptr<ISoundEffect> LoopedSoundEffectAsset::BuildSoundEffect(AudioService& service) {
    auto effect = std::make_unique<LoopedSoundEffect>(*this);
    // The caller owns the effect and the service gets a reference, so the effect must outlive the
    // subscription.
    service.SubscribeToEvent(StopEvent, *effect);
    return effect;
}

void LoopedSoundEffectAsset::CheckPlayable(const std::string& id) const {
    if (!clip)
        throw engine::AssetError(assetPath(), "/clip",
                                 "the sound \"" + id + "\" has no clip to play");
}

void LoopedSoundEffect::MakePlayerPlay(SoundEffectPlayer& player) {
    player.Play(
        asset_->clip.shared(), asset_->volume, [this](SoundEffectPlayer& p) { OnLoopFinished(p); },
        asset_->mixerGroup, true);
    activePlayers_.push_back(&player);
}

void LoopedSoundEffect::OnLoopFinished(SoundEffectPlayer& player) {
    auto it =
        std::find_if(activePlayers_.begin(), activePlayers_.end(),
                     [&](const engine::Ref<SoundEffectPlayer>& r) { return r.Get() == &player; });
    // After a stop event the player is already off the list, but the count must still go down.
    if (it != activePlayers_.end()) activePlayers_.erase(it);
    OnFinishedPlayingOn(player);
}

void LoopedSoundEffect::OnTriggered() {
    // Copied first, so the loop does not walk activePlayers_ if stopping a player changes that
    // list.
    stopping_.assign(activePlayers_.begin(), activePlayers_.end());
    activePlayers_.clear();
    for (auto& p : stopping_)
        if (p) p->ForceStop();
    stopping_.clear();
}

}  // namespace corvant::plinth::services::audio::sfx
