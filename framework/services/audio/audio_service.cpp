/*
 * Builds id tables of effects and music from the designer's assets, then answers play requests
 * from them. Prepare must run first, since it stores the event service, fills the tables and
 * creates the player pool. A sound request goes from table lookup through the effect's own CanPlay
 * check to a pooled player, while a music request ends at the mixer.
 */
#include "framework/services/audio/audio_service.h"

#include "engine/core/errors.h"

namespace corvant::plinth::services::audio {

void AudioService::Describe(engine::Fields& f) {
    f("bgmDB", bgmDB);
    f("bgmMixer", bgmMixer);
    f.Required("mixer", mixer);
    f.Required("sfxDB", sfxDB);
    f("sfxOrigin", sfxOrigin);
    if (f.Enter("sfxPoolStartingSize", false)) {
        f.Visit(sfxPoolStartingSize);
        if (f.loading() && sfxPoolStartingSize < 1) f.Fail("expected at least 1");
        f.Leave();
    }
    f.Required("soundEffectPlayerPrototype", soundEffectPlayerPrototype);
}

void AudioService::Prepare(events::EventService& eventService) {
    // Set before the assets load: each effect is built with this service in hand, and
    // SubscribeToEvent throws while there is no event service.
    eventService_ = &eventService;
    LoadAssets();
    BuildPool();
}

void AudioService::LoadAssets() {
    if (!sfxDB) throw engine::InvalidOperationError("AudioService: no sound table (sfxDB)");
    effects_.clear();
    sfxDict_.clear();
    auto sounds =
        sfxDB->ToDictionary([this](const sfx::SoundEffectAssetRef& asset, const std::string& id) {
            if (!asset)
                throw engine::AssetError(sfxDB.path(), "",
                                         "the sound \"" + id + "\" has no sound effect asset");
            asset->CheckPlayable(id);
            // effects_ owns the objects and the table holds plain pointers to them. These stay
            // valid as the vector grows, because only the unique_ptrs move.
            effects_.push_back(asset->BuildSoundEffect(*this));
            return effects_.back().get();
        });
    for (const auto& [id, effect] : sounds) sfxDict_.emplace(id, effect);

    music_.clear();
    bgmDict_.clear();
    // Music is optional, unlike sounds: without a table bgmDict_ stays empty and each music
    // request fails as an unknown id.
    if (!bgmDB) return;
    auto pieces = bgmDB->ToDictionary(
        [this](const bgm::BackgroundMusicAssetRef& asset, const std::string& id) {
            if (!asset)
                throw engine::AssetError(bgmDB.path(), "",
                                         "the music \"" + id + "\" has no music asset");
            music_.push_back(asset->BuildBgm());
            return music_.back().get();
        });
    for (const auto& [id, music] : pieces) bgmDict_.emplace(id, music);
}

void AudioService::BuildPool() {
    // Without a sfxOrigin the pool gets this service's own scene object as its origin.
    engine::SceneObject* origin = sfxOrigin ? sfxOrigin.Get() : &sceneObject();
    pool_ = std::make_unique<pooling::ObjectPool<sfx::SoundEffectPlayer>>(
        soundEffectPlayerPrototype, sfxPoolStartingSize, origin, 2.f);
}

// IdHash and equal_to<> are transparent, so the lookup takes the string_view without building a
// string.
sfx::ISoundEffect* AudioService::FindEffect(std::string_view id) const {
    auto it = sfxDict_.find(id);
    return it == sfxDict_.end() ? nullptr : it->second;
}

bool AudioService::SoundEffectTriggered(std::string_view id) {
    if (!pool_) throw engine::InvalidOperationError("AudioService: sound requested before Prepare");
    sfx::ISoundEffect* effect = FindEffect(id);
    if (!effect)
        throw engine::KeyNotFoundError("AudioService: no sound effect with id '" + std::string(id) +
                                       "' in " + sfxDB.path());
    // Asked before Spawn, so a refused sound takes no player from the pool. A refusal is a normal
    // false, while an unknown id throws.
    if (!effect->CanPlay()) return false;
    sfx::SoundEffectPlayer* player = pool_->Spawn();
    effect->PlayOn(*player);
    return true;
}

void AudioService::BackgroundMusicRequested(std::string_view id) {
    auto it = bgmDict_.find(id);
    if (it == bgmDict_.end())
        throw engine::KeyNotFoundError("AudioService: no music with id '" + std::string(id) + "'" +
                                       (bgmDB ? " in " + bgmDB.path() : std::string()));
    // Checked after the id, so a wrong id is reported even where no mixer is set.
    if (!bgmMixer) throw engine::InvalidOperationError("AudioService: no music mixer (bgmMixer)");
    bgmMixer->TransitionTo(*it->second);
}

void AudioService::SubscribeToEvent(std::string_view eventID, events::IEventTrigger& listener) {
    if (!eventService_) throw engine::InvalidOperationError("AudioService: no event service");
    eventService_->AddListener(eventID, listener);
}

engine::AudioMixer& AudioService::Mixer() const {
    if (!mixer) throw engine::InvalidOperationError("AudioService: no audio mixer");
    return *mixer;
}

}  // namespace corvant::plinth::services::audio
