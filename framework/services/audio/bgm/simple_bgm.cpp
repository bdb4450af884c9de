#include "framework/services/audio/bgm/simple_bgm.h"

#include "engine/core/errors.h"
#include "framework/services/audio/bgm/internal/bgm_track_player.h"

namespace corvant::plinth::services::audio::bgm {

void SimpleBackgroundMusicTrack::PlayOn(internal::BGMTrackPlayer& player) {
    player_ = &player;
    internal::BGMTrackPlayer* mine = &player;
    // Only this track's own player clears it: an older player of the track that is still fading
    // out must not, when it returns to the pool, make the track forget its new player.
    player.FadeIn(setup_->Clip.shared(), setup_->mixerGroup, [this, mine] {
        if (player_.Get() == mine) player_ = nullptr;
    });
}

void SimpleBgmAsset::Validate() {
    if (setups.empty())
        throw engine::AssetError(assetPath(), "/setups",
                                 "a piece of music needs at least one track");
    for (std::size_t i = 0; i < setups.size(); ++i)
        if (!setups[i].Clip)
            throw engine::AssetError(assetPath(), "/setups/" + std::to_string(i) + "/Clip",
                                     "a track needs a clip");
}

std::unique_ptr<BackgroundMusic> SimpleBgmAsset::BuildBgm() {
    return std::make_unique<SimpleBgm>(*this);
}

SimpleBgm::SimpleBgm(SimpleBgmAsset& asset) : asset_(&asset) {
    tracks_.reserve(asset.setups.size());
    for (const auto& setup : asset.setups)
        tracks_.push_back(std::make_unique<SimpleBackgroundMusicTrack>(setup));
}

BackgroundMusicTrack& SimpleBgm::GetTrack(int i) {
    if (i < 0 || i >= TrackCount())
        throw engine::OutOfRangeError("track " + std::to_string(i) + " of a piece with " +
                                      std::to_string(TrackCount()));
    return *tracks_[static_cast<std::size_t>(i)];
}

}  // namespace corvant::plinth::services::audio::bgm
