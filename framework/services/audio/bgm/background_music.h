// BackgroundMusic and BackgroundMusicTrack: a piece of music as the mixer plays it, a set of
// tracks (layers) that start together, each played on its own pooled track player.
#pragma once

namespace corvant::plinth::services::audio::bgm {

namespace internal {
class BGMTrackPlayer;
}

class BackgroundMusicTrack {
  public:
    virtual ~BackgroundMusicTrack() = default;
    virtual void PlayOn(internal::BGMTrackPlayer& player) = 0;
};

class BackgroundMusic {
  public:
    virtual ~BackgroundMusic() = default;
    virtual int TrackCount() const = 0;
    virtual BackgroundMusicTrack& GetTrack(int i) = 0;
};

}  // namespace corvant::plinth::services::audio::bgm
