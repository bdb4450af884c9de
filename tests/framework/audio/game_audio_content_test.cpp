// The game's own sound and music content, brought up through the real audio service template.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "framework/register_components.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/audio/bgm/background_music_mixer.h"
#include "framework/services/events/event_service.h"
#include "framework/services/service_manager.h"
#include "framework/services/service_manager_preset.h"

using namespace corvant::plinth::services;

TEST(GameAudioContentTest, EverySoundTheGamePlaysAndTheTwoLayerMusic) {
    engine::Engine engine;
    engine.SetFailFast(true);
    engine::AssetDatabase assets(TESSEL_SOURCE_ASSETS);
    engine.SetAssets(&assets);
    corvant::plinth::RegisterFrameworkComponents(engine::ComponentRegistry::Global());
    auto configs = std::make_shared<events::EventConfigs>();
    // The template text below names this config as asset:test/events.json, so the path given here
    // and the one in that text have to stay the same.
    assets.Put("test/events.json", configs);
    assets.PutTemplateText(
        "test/events.template.json",
        R"({ "name": "Events", "components": [ { "type": "EventService", "configs": "asset:test/events.json" } ] })");
    auto preset = std::make_shared<ServiceManagerPreset>();
    // Pairs a minimal event service, written inline above, with the audio service template from
    // the source assets, so a broken entry in that content shows up here.
    preset->services = {
        engine::TemplateRef(assets.LoadTemplate("test/events.template.json")),
        engine::TemplateRef(assets.LoadTemplate("audio/templates/audio_service.template.json"))};
    assets.Put("test/preset.json", preset);
    auto* registry = engine.CreateObject("Services")->AddComponent<ServiceManager>();
    registry->SetPreset(assets.Load<ServiceManagerPreset>("test/preset.json"));
    registry->Initialize();
    auto* eventService = registry->SafeInitializeService<events::EventService>();
    // The audio service needs the event service handed to it through Prepare, which is why the
    // event service is brought up first.
    auto* audio = registry->SafeInitializeService<audio::AudioService>(
        [&](audio::AudioService& a) { a.Prepare(*eventService); });

    // Each id is asked for once and no frame passes in between, so no sound can end or be held
    // back by an earlier request for the same id.
    for (const char* id :
         {"ingame-victory", "ui-button-negative-click", "ui-button-positive-click",
          "store-skin-bought", "ui-button-invalid-action", "button-click", "spitter-charge",
          "spitter-fire", "piece-collect", "super-piece-collect", "door-consume", "door-open",
          "player-death", "match-start", "new-high-score"}) {
        EXPECT_TRUE(audio->SoundEffectTriggered(id)) << id;
    }
    engine.Frame(1.f / 60);
    // Fifteen ids were triggered, so fifteen sources must be playing. A new id in the list above
    // needs this number raised with it.
    EXPECT_EQ(engine.GetSystem<engine::AudioSystem>().PlayingCount(), 15u);

    audio->BackgroundMusicRequested("main");
    auto& players = audio->bgmMixer->activeTrackPlayers();
    ASSERT_EQ(players.size(), 2u);
    // The order of the track players matters: index 0 is the base layer, index 1 the danger layer.
    auto& base = *players[0]->source;
    auto& danger = *players[1]->source;
    // Layers of unequal length would drift apart when they repeat.
    EXPECT_EQ(base.clip()->length(), danger.clip()->length());
    EXPECT_GT(base.clip()->length(), 4.f);
    // The danger layer is silent until the hazard comes near, then swells.
    EXPECT_EQ(danger.outputAudioMixerGroup().Gain(), 0.f);
    EXPECT_GT(base.outputAudioMixerGroup().Gain(), 0.5f);
    // Zero is full level for this parameter, not silence: the danger gain goes from 0 to that of
    // the base layer.
    ASSERT_TRUE(audio->Mixer().SetFloat("DangerBGMVolume", 0));
    EXPECT_EQ(danger.outputAudioMixerGroup().Gain(), base.outputAudioMixerGroup().Gain());
}
