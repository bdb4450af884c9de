// SimpleBgm: music whose tracks each loop one clip on one mixer group, as the asset lists them:
//     { "kind": "Simple", "setups": [ { "Clip": "asset:audio/clips/music_main_base.json",
//                                       "mixerGroup": "asset:audio/main.mixer.json#MusicBase" } ] }
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/ref.h"
#include "framework/services/audio/bgm/background_music_asset.h"

namespace corvant::plinth::services::audio::bgm {

class SimpleBackgroundMusicTrack : public BackgroundMusicTrack {
  public:
    struct Setup {
        engine::AssetRef<engine::AudioClip> Clip;
        engine::AudioMixerGroupRef mixerGroup;
        void Describe(engine::Fields& f) {
            f.Required("Clip", Clip);
            f("mixerGroup", mixerGroup);
        }
    };

    explicit SimpleBackgroundMusicTrack(const Setup& setup) : setup_(&setup) {}
    void PlayOn(internal::BGMTrackPlayer& player) override;
    // The player playing this track now, or none.
    internal::BGMTrackPlayer* Player() const { return player_.Get(); }

  private:
    const Setup* setup_;  // belongs to the asset, kept by the music table for the whole run
    engine::Ref<internal::BGMTrackPlayer> player_;
};

class SimpleBgmAsset : public BackgroundMusicAsset {
  public:
    std::vector<SimpleBackgroundMusicTrack::Setup> setups;

    std::unique_ptr<BackgroundMusic> BuildBgm() override;
    const char* KindName() const override { return "Simple"; }
    void Validate() override;

  protected:
    void DescribeKind(engine::Fields& f) override { f.Required("setups", setups); }
};

class SimpleBgm : public BackgroundMusic {
  public:
    explicit SimpleBgm(SimpleBgmAsset& asset);
    int TrackCount() const override { return static_cast<int>(tracks_.size()); }
    BackgroundMusicTrack& GetTrack(int i) override;
    const SimpleBgmAsset& asset() const { return *asset_; }

  private:
    SimpleBgmAsset* asset_;
    std::vector<std::unique_ptr<SimpleBackgroundMusicTrack>> tracks_;
};

}  // namespace corvant::plinth::services::audio::bgm
