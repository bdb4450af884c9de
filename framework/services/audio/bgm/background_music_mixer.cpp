/*
 * Swaps the playing set of track players when another piece is requested. The pool is created in
 * Awake, so a transition before that throws.
 */
#include "framework/services/audio/bgm/background_music_mixer.h"

#include "engine/core/errors.h"

namespace corvant::plinth::services::audio::bgm {

void BackgroundMusicMixer::Describe(engine::Fields& f) {
    if (f.Enter("startingPoolSize", false)) {
        f.Visit(startingPoolSize);
        if (f.loading() && startingPoolSize < 1) f.Fail("expected at least 1");
        f.Leave();
    }
    f.Required("trackPlayerPrototype", trackPlayerPrototype);
}

void BackgroundMusicMixer::Awake() {
    playerPool_ = std::make_unique<pooling::ObjectPool<internal::BGMTrackPlayer>>(
        trackPlayerPrototype, startingPoolSize, &sceneObject(), 2.f);
    activeTrackPlayers_.reserve(8);
}

void BackgroundMusicMixer::TransitionTo(BackgroundMusic& music) {
    // Pieces are compared by address, so the same object must be passed for a repeat to count as
    // one.
    if (&music == activeMusic_) return;
    if (!playerPool_)
        throw engine::InvalidOperationError("the music mixer has not been created yet");
    activeMusic_ = &music;
    for (auto& player : activeTrackPlayers_)
        if (player) player->FadeOut();
    activeTrackPlayers_.clear();
    for (int i = 0; i < music.TrackCount(); ++i) {
        internal::BGMTrackPlayer* player = playerPool_->Spawn();
        activeTrackPlayers_.push_back(player);
        music.GetTrack(i).PlayOn(*player);
    }
}

}  // namespace corvant::plinth::services::audio::bgm
