// AudioService: plays sound effects and music by id. Game code never handles clips: it asks for
// "button-click", and the service looks the id up in its sound table, lets the effect decide
// whether it may play now and which clip is next, and plays it on a pooled sound player. It also
// hands music requests to the music mixer and owns the engine's audio mixer, whose exposed
// parameters other code sets by name ("DangerBGMVolume").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/ref.h"
#include "framework/pooling/object_pool.h"
#include "framework/services/audio/bgm/background_music_mixer.h"
#include "framework/services/audio/bgm/bgm_db.h"
#include "framework/services/audio/sfx/sfx_db.h"
#include "framework/services/audio/sfx/sound_effect.h"
#include "framework/services/audio/sfx/sound_effect_player.h"
#include "framework/services/events/event_service.h"
#include "framework/services/service.h"

namespace corvant::plinth::services::audio {

class AudioService : public Service {
  public:
    engine::AssetRef<bgm::BgmDB> bgmDB;
    engine::Ref<bgm::BackgroundMusicMixer> bgmMixer;
    engine::AssetRef<engine::AudioMixer> mixer;
    engine::AssetRef<sfx::SfxDB> sfxDB;
    engine::Ref<engine::SceneObject> sfxOrigin;
    int32_t sfxPoolStartingSize = 10;
    engine::TemplateRef soundEffectPlayerPrototype;

    void Describe(engine::Fields& f) override;

    // Builds both tables and the sound player pool. A repeated id, a reset or stop event the event
    // service does not define, or an effect with no clip to play (naming its sound id) fails.
    void Prepare(events::EventService& eventService);
    // Plays the effect of `id` if it may play now; true when a sound started. An id the table
    // does not hold is a key-not-found error.
    bool SoundEffectTriggered(std::string_view id);
    // Hands the music of `id` to the music mixer; an unknown id is a key-not-found error.
    void BackgroundMusicRequested(std::string_view id);
    void SubscribeToEvent(std::string_view eventID, events::IEventTrigger& listener);
    engine::AudioMixer& Mixer() const;

    pooling::ObjectPool<sfx::SoundEffectPlayer>* pool() const { return pool_.get(); }
    sfx::ISoundEffect* FindEffect(std::string_view id) const;

  protected:
    void OnSpawned() override {}

  private:
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    template <class V>
    using IdMap = std::unordered_map<std::string, V, IdHash, std::equal_to<>>;

    void LoadAssets();
    void BuildPool();

    engine::Ref<events::EventService> eventService_;
    std::vector<std::unique_ptr<sfx::ISoundEffect>> effects_;
    std::vector<std::unique_ptr<bgm::BackgroundMusic>> music_;
    IdMap<sfx::ISoundEffect*> sfxDict_;
    IdMap<bgm::BackgroundMusic*> bgmDict_;
    std::unique_ptr<pooling::ObjectPool<sfx::SoundEffectPlayer>> pool_;
};

}  // namespace corvant::plinth::services::audio
