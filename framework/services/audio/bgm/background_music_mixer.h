// BackgroundMusicMixer: plays one piece of music at a time. Switching fades every track of the
// current piece out and fades the new piece's tracks in, each on a fresh player from its pool, so
// the two overlap while they cross; asking for the piece that is playing changes nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/pooling/object_pool.h"
#include "framework/services/audio/bgm/background_music.h"
#include "framework/services/audio/bgm/internal/bgm_track_player.h"

namespace corvant::plinth::services::audio::bgm {

class BackgroundMusicMixer : public engine::Component {
  public:
    int32_t startingPoolSize = 4;
    engine::TemplateRef trackPlayerPrototype;

    void Describe(engine::Fields& f) override;
    void Awake() override;

    void TransitionTo(BackgroundMusic& music);

    BackgroundMusic* activeMusic() const { return activeMusic_; }
    const std::vector<engine::Ref<internal::BGMTrackPlayer>>& activeTrackPlayers() const {
        return activeTrackPlayers_;
    }
    pooling::ObjectPool<internal::BGMTrackPlayer>& playerPool() { return *playerPool_; }

  private:
    std::unique_ptr<pooling::ObjectPool<internal::BGMTrackPlayer>> playerPool_;
    BackgroundMusic* activeMusic_ = nullptr;  // owned by the audio service's music table
    std::vector<engine::Ref<internal::BGMTrackPlayer>> activeTrackPlayers_;
};

}  // namespace corvant::plinth::services::audio::bgm
