// An audio service brought up the way start-up does it, over a throwaway assets folder: an event
// service with the events "reset" and "stop", a sound table, a music table, the sound player and
// track player templates, and clips made from samples (A, B, C: 0.3 s; Long: 10 s).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/events/event_service.h"
#include "framework/services/service_manager.h"
#include "framework/services/service_manager_preset.h"
#include "framework/support/temp_assets.h"

namespace audiotest {

using corvant::plinth::services::ServiceManager;
using corvant::plinth::services::ServiceManagerPreset;
using corvant::plinth::services::audio::AudioService;
using corvant::plinth::services::events::EventService;

// Exact in binary, so that "exactly the interval" is exact.
constexpr float kDt = 1.f / 64.f;

// Constructing the fixture only prepares the engine and the temporary assets. The two service
// pointers stay null until Start has run, so a test calls Start before it touches them. The engine
// is declared first because the assets are constructed from it.
struct AudioFixture {
    engine::Engine engine;
    fwtest::TempAssets assets{engine};
    EventService* events = nullptr;
    AudioService* audio = nullptr;

    AudioFixture() { engine.SetFailFast(true); }

    // Stores a mono clip at 1000 samples a second, so 0.3 s is 300 samples. It can be called
    // before Start, for clips that the tables passed to Start refer to.
    void Clip(const std::string& name, float seconds) {
        assets.db().Put(
            "clips/" + name + ".json",
            engine::AudioClip::FromSamples(
                name, 1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f)));
    }

    // `sfxEntries` and `bgmEntries` are the "entries" arrays of the two tables.
    void Start(const std::string& sfxEntries, const std::string& bgmEntries = "[]",
               int poolSize = 10) {
        // Everything is written before the registry loads the preset at the end, since the files
        // refer to each other by path and a reference must find its target.
        for (const char* n : {"A", "B", "C"}) Clip(n, 0.3f);
        Clip("Long", 10.f);
        // The names here are used elsewhere: music setups pick the "Base" group by its name after
        // the path of this file.
        assets.Write("audio/mixer.json",
                     R"({ "master": { "name": "Master", "children": [ { "name": "SFX" },
            { "name": "Music", "children": [ { "name": "Base" }, { "name": "Danger", "volume": -80 } ] } ] },
            "parameters": [ { "name": "DangerBGMVolume", "group": "Danger" } ] })");
        assets.Write("events.json", R"({ "events": [ { "id": "reset" }, { "id": "stop" } ] })");
        // The entries are pasted in as raw JSON, so the caller passes a complete array with its
        // brackets.
        assets.Write("sfx_db.json", R"({ "entries": )" + sfxEntries + "}");
        assets.Write("bgm_db.json", R"({ "entries": )" + bgmEntries + "}");
        assets.Write("templates/sfx_player.template.json", R"({ "name": "SfxPlayer", "components": [
            { "type": "AudioSource" }, { "type": "SoundEffectPlayer", "source": "#AudioSource" } ] })");
        assets.Write("templates/track_player.template.json", R"({ "name": "Track", "components": [
            { "type": "AudioSource", "volume": 1 }, { "type": "BGMTrackPlayer", "source": "#AudioSource" } ] })");
        assets.Write("templates/events.template.json", R"({ "name": "Events", "components": [
            { "type": "EventService", "configs": "asset:events.json" } ] })");
        // The references inside this template go by name: "SfxPlayers" and "Music" must match the
        // children below, and the part after # picks a component on the object.
        assets.Write("templates/audio.template.json", R"({ "name": "Audio", "components": [
            { "type": "AudioService", "mixer": "asset:audio/mixer.json", "sfxDB": "asset:sfx_db.json",
              "bgmDB": "asset:bgm_db.json", "sfxOrigin": "SfxPlayers", "bgmMixer": "Music#BackgroundMusicMixer",
              "sfxPoolStartingSize": )" + std::to_string(poolSize) +
                                                          R"(,
              "soundEffectPlayerPrototype": "template:templates/sfx_player.template.json" } ],
            "children": [ { "name": "SfxPlayers" },
                          { "name": "Music", "components": [ { "type": "BackgroundMusicMixer",
                              "trackPlayerPrototype": "template:templates/track_player.template.json" } ] } ] })");
        assets.Write("preset.json", R"({ "services": [ "template:templates/events.template.json",
                                                        "template:templates/audio.template.json" ] })");
        auto* registry = engine.CreateObject("Services")->AddComponent<ServiceManager>();
        registry->SetPreset(assets.db().Load<ServiceManagerPreset>("preset.json"));
        registry->Initialize();
        // The order matters: the callback for the audio service dereferences the event service
        // pointer, so that pointer must be set first.
        events = registry->SafeInitializeService<EventService>();
        audio = registry->SafeInitializeService<AudioService>(
            [this](AudioService& a) { a.Prepare(*events); });
    }

    // Rounds to the nearest whole frame of 1/64 s. 0.5 s is exactly 32 frames, but 0.3 s is 19.2
    // and becomes 19, a little under the time asked for, so a test that needs an exact moment uses
    // multiples of the frame time.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    }
    // The number comes from the engine's audio system, not from the service's own bookkeeping, so
    // it shows what is really playing.
    std::size_t Playing() { return engine.GetSystem<engine::AudioSystem>().PlayingCount(); }
};

}  // namespace audiotest
