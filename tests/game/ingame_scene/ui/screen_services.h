// The game's screens over running services, for tests: the progress services of the save tests
// (three skins: free, 10 and 25; a quest of 100 pieces paying 25) plus the flag, layering, popup,
// event and audio services, the shipped screen templates copied in, and a sound table whose every
// sound id plays a clip of the same name, so that a test can tell which sounds are playing.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/audio/sfx/sound_effect_player.h"
#include "framework/services/events/event_service.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/layering/layering_service.h"
#include "framework/services/layering/ui_layer.h"
#include "framework/services/popups/popup_service.h"
#include "game/flag_ids.h"
#include "game/save/tessel_services.h"

namespace screentest {

inline constexpr float kDt = 1.f / 64.f;  // exact in binary, so that timelines add up exactly

// Used in two stages. The constructor writes the files that the services load, and StartAll starts
// the services. A test that needs stored data puts it into the preferences between the two, as the
// store screen's tests do for owned skins.
class ScreenServices : public savetest::TesselServices {
  public:
    using FlagService = corvant::plinth::services::flags::FlagService;
    using LayeringService = corvant::plinth::services::layering::LayeringService;
    using PopupService = corvant::plinth::services::popups::PopupService;
    using EventService = corvant::plinth::services::events::EventService;
    using AudioService = corvant::plinth::services::audio::AudioService;

    // The clock starts at a fixed moment, so results that depend on the date are the same on every
    // run.
    explicit ScreenServices(engine::DateTime now = engine::DateTime(2026, 5, 3, 14, 7, 9))
        : TesselServices(now) {
        engine.SetFailFast(true);
        CopyShipped("ui/store");
        CopyShipped("ui/quests");
        CopyShipped("ui/layering_configs.json");
        CopyShipped("ui/layered_canvas.template.json");
        CopyShipped("ui/ui_layer.template.json");
        CopyShipped("fonts.json");
        CopyShipped("store/pictures");
        // A popup list of its own, naming just the two screens whose template folders are copied
        // above. A test for another screen must copy its folder and add it here.
        Write("ui/test_popups.json", R"({ "popupList": [
            "template:ui/store/store_menu_popup.template.json",
            "template:ui/quests/quest_popup.template.json" ] })");
        Write("templates/flags.template.json",
              R"({"name": "Flags", "components": [{"type": "FlagService"}]})");
        Write("templates/layering.template.json", R"({"name": "Layering", "components": [
            {"type": "LayeringService", "configs": "asset:ui/layering_configs.json",
             "canvasPrototype": "template:ui/layered_canvas.template.json"}]})");
        Write("templates/popups.template.json", R"({"name": "Popups", "components": [
            {"type": "PopupService", "database": "asset:ui/test_popups.json"}]})");
        // Has to run as well as the writes above: the events and audio templates named at the end
        // of the preset are written there.
        WriteAudio();
        // The preset lists the services that the registry can start. The last five are the ones
        // whose templates this class writes; StartAll initialises those five by type.
        Write("presets/services.json", R"({"services": [
            "template:templates/persistence.template.json", "template:templates/save.template.json",
            "template:templates/meta.template.json", "template:templates/quests.template.json",
            "template:templates/store.template.json", "template:templates/customization.template.json",
            "template:templates/flags.template.json", "template:templates/layering.template.json",
            "template:templates/popups.template.json", "template:templates/events.template.json",
            "template:templates/audio.template.json"]})");
    }

    // Every service, the progress ones first.
    void StartAll() {
        // Clips are put straight into the asset database under the paths that the sound files
        // refer to, before any service starts. Each has 2000 samples at 1000 a second, so it plays
        // for two seconds, which is why Silence waits 2.5.
        for (const char* id : kSounds)
            engine.assets().Put(
                "clips/" + std::string(id) + ".json",
                engine::AudioClip::FromSamples(id, 1000, 1, std::vector<float>(2000, 0.1f)));
        Start();
        // Dependencies set the order: the popup service is prepared with the flags and layering
        // services, and the audio service with the event service, so those must be initialised
        // first.
        flags = registry->SafeInitializeService<FlagService>();
        layering = registry->SafeInitializeService<LayeringService>();
        popups = registry->SafeInitializeService<PopupService>(
            [this](PopupService& p) { p.Prepare(*flags, *layering); });
        events = registry->SafeInitializeService<EventService>();
        audio = registry->SafeInitializeService<AudioService>(
            [this](AudioService& a) { a.Prepare(*events); });
    }

    // Rounds to the nearest whole frame: 0.1 s is 6.4 frames and runs 6, while 0.6 s is 38.4 and
    // runs 38. Timings in the tests are therefore exact to within half a frame.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    }

    // The sound ids whose clips are playing now, in pool order.
    std::vector<std::string> Playing() const {
        // The pool's players are children of sfxOrigin, and one that is active in the hierarchy
        // counts as playing. The clip's name is the sound id because StartAll named it so. A sound
        // played twice at once appears twice.
        std::vector<std::string> out;
        engine::SceneObject* origin = audio->sfxOrigin.Get();
        for (std::size_t i = 0; i < origin->ChildCount(); ++i) {
            auto* p =
                origin->GetChild(i)
                    ->GetComponent<corvant::plinth::services::audio::sfx::SoundEffectPlayer>();
            if (p && p->sceneObject().ActiveInHierarchy()) out.push_back(p->source->clip()->name());
        }
        return out;
    }
    // Lets every playing sound end.
    void Silence() { Run(2.5f); }

    bool Raised(const char* flag) const { return flags->IsRaised(flag); }

    // Throws with the path in the message, so a renamed object in a shipped template shows up as a
    // readable failure and not as a null dereference.
    static engine::Button& ButtonAt(engine::SceneObject& root, const char* path) {
        engine::SceneObject* obj = root.Find(path);
        if (!obj) throw std::runtime_error(std::string("no object at ") + path);
        return *obj->GetComponent<engine::Button>();
    }

    // Null until StartAll has run, so Raised and Playing must not be called before it. Nothing
    // here deletes them.
    FlagService* flags = nullptr;
    LayeringService* layering = nullptr;
    PopupService* popups = nullptr;
    EventService* events = nullptr;
    AudioService* audio = nullptr;

  private:
    // The single list behind the clips, the sound files and the sound table. An id added here gets
    // all three.
    static constexpr const char* kSounds[] = {"button-click",
                                              "ui-button-positive-click",
                                              "ui-button-negative-click",
                                              "ui-button-invalid-action",
                                              "store-skin-bought",
                                              "ingame-victory"};

    // Takes a file or a whole folder, given relative to the shipped assets.
    void CopyShipped(const std::string& relative) {
        const std::filesystem::path from = std::filesystem::path(TESSEL_SOURCE_ASSETS) / relative;
        auto copyFile = [&](const std::filesystem::path& file) {
            // Binary mode keeps pictures and other non-text files byte for byte.
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // The path below the asset root is kept, so references between the copied files still
            // resolve.
            Write(std::filesystem::relative(file, TESSEL_SOURCE_ASSETS).generic_string(),
                  text.str());
        };
        if (std::filesystem::is_directory(from)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(from))
                if (e.is_regular_file()) copyFile(e.path());
        } else {
            copyFile(from);
        }
    }

    // Writes the smallest audio setup that the service can load: the sound table, empty music and
    // event lists, a mixer and the templates.
    void WriteAudio() {
        std::string entries;
        for (const char* id : kSounds) {
            // With minInterval at 0, a sound is not held back for following closely on itself.
            Write(std::string("sfx/") + id + ".json",
                  std::string(R"({ "kind": "Simple", "minInterval": 0, "clip": "asset:clips/)") +
                      id + R"(.json" })");
            // The separator goes before every entry but the first, which keeps the joined list
            // valid JSON.
            entries += std::string(entries.empty() ? "" : ", ") + R"({ "key": ")" + id +
                       R"(", "result": "asset:sfx/)" + id + R"(.json" })";
        }
        Write("audio/sfx_db.json", "{ \"entries\": [" + entries + "] }");
        Write("audio/bgm_db.json", R"({ "entries": [] })");
        Write("audio/mixer.json",
              R"({ "master": { "name": "Master", "children": [ { "name": "SFX" } ] } })");
        Write("audio/events.json", R"({ "events": [] })");
        Write("templates/sfx_player.template.json", R"({ "name": "SfxPlayer", "components": [
            { "type": "AudioSource" }, { "type": "SoundEffectPlayer", "source": "#AudioSource" } ] })");
        Write("templates/events.template.json", R"({ "name": "Events", "components": [
            { "type": "EventService", "configs": "asset:audio/events.json" } ] })");
        // sfxOrigin names the SfxPlayers child declared at the end of this template. Playing walks
        // the children of that object, so the two names must match.
        Write("templates/audio.template.json", R"({ "name": "Audio", "components": [
            { "type": "AudioService", "mixer": "asset:audio/mixer.json", "sfxDB": "asset:audio/sfx_db.json",
              "bgmDB": "asset:audio/bgm_db.json", "sfxOrigin": "SfxPlayers", "sfxPoolStartingSize": 4,
              "soundEffectPlayerPrototype": "template:templates/sfx_player.template.json" } ],
            "children": [ { "name": "SfxPlayers" } ] })");
    }
};

}  // namespace screentest
