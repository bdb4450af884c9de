// A running set of the game's progress services for tests: a headless platform with a fake local
// clock and a recording preferences store, a throwaway assets folder with the service templates,
// and the registry brought up in the game's start-up order (persistence, save, metagame, quest,
// store, customization), plus the saver and the quest resolver the game service makes.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/services/persistence/persistence_service.h"
#include "framework/services/service_manager.h"
#include "framework/services/service_manager_preset.h"
#include "game/customization/customization_service.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/quests/quest_collect_resolver.h"
#include "game/quests/tessel_quest_service.h"
#include "game/register_components.h"
#include "game/save/tessel_save_service.h"
#include "game/store/tessel_store_service.h"
#include "game/tessel_saver.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace savetest {

// Keeps values in memory and records every text written under each key, in order.
class RecordingStore final : public engine::PreferencesStore {
  public:
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    // A missing key gives nullopt while a stored empty text gives an empty string, so callers can
    // tell the two apart. The value is returned as a copy, so later writes don't change it.
    std::optional<std::string> GetString(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    // Updates the current value and appends to the history, even when the text equals the one
    // already stored. A test that seeds `values` directly bypasses the history, so Writes() holds
    // only what went through this call.
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
        written.push_back({key, value});
    }
    // Removes the current value only; texts already in `written` stay, so Writes() still reports
    // them after a delete.
    void DeleteKey(const std::string& key) override { values.erase(key); }
    // There is no buffer to empty, so the call is just counted and reported as successful.
    bool Flush() override {
        ++flushes;
        return true;
    }
    // No older copy to fall back to: the text is recorded and the key is gone.
    bool RejectDamaged(const std::string& key, const std::string& why) override {
        // The text is copied into `rejected` before the erase, because erasing invalidates the
        // iterator. False comes back both for an absent key and for a rejected one: either way
        // there is no replacement text to read.
        auto it = values.find(key);
        if (it == values.end()) return false;
        rejected.push_back({it->second, why});
        values.erase(it);
        return false;
    }
    // The texts written under `key`, in order.
    std::vector<std::string> Writes(const std::string& key = "TesselSaveData") const {
        // Scans the whole history and keeps the matches in writing order. The result is a copy, so
        // a count taken before an action can be compared with a fresh call after it.
        std::vector<std::string> out;
        for (const auto& [k, v] : written)
            if (k == key) out.push_back(v);
        return out;
    }

    // The current text per key. Tests may fill it before Start() to stand in for an earlier
    // session's save.
    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, std::string>> written;
    std::vector<std::pair<std::string, std::string>> rejected;  // text, why
    int flushes = 0;
};

// Three skins: the default (free, starts unlocked), one at 10 and one at 25.
inline constexpr const char* kDefaultSkin = "00000000-0000-4000-8000-000000000001";
inline constexpr const char* kCheapSkin = "00000000-0000-4000-8000-000000000002";
inline constexpr const char* kDearSkin = "00000000-0000-4000-8000-000000000003";

// Used in three steps: construct, then adjust the stored preferences or the asset files, then call
// Start(). The service pointers, the saver and the resolver stay null until Start() has set them.
class TesselServices {
  public:
    using ServiceManager = corvant::plinth::services::ServiceManager;

    // `prefsStore` replaces the recording store (a file store, say); the clock starts at `now`.
    explicit TesselServices(engine::DateTime now = engine::DateTime(2026, 5, 3, 14, 7, 9),
                            std::unique_ptr<engine::PreferencesStore> prefsStore = nullptr) {
        // The raw pointer is taken before the move, since the platform owns the store afterwards.
        // When the caller supplies a store, `recording_` stays null, so prefs() must not be used;
        // preferences() and Stored() work with either.
        if (!prefsStore) {
            auto rec = std::make_unique<RecordingStore>();
            recording_ = rec.get();
            prefsStore = std::move(rec);
        }
        // Same pattern as the store: the platform owns the clock, and the kept pointer lets a test
        // advance time later through clock().
        auto fake = std::make_unique<engine::FakeClock>(now);
        clock_ = fake.get();
        platform_ = std::make_unique<platform::headless::HeadlessPlatform>(std::move(prefsStore),
                                                                           std::move(fake));
        engine.SetPlatform(platform_.get());
        // The database is rooted at the temporary folder, so each asset path used here and in the
        // tests is relative to that folder.
        db_ = std::make_unique<engine::AssetDatabase>(root_.path());
        engine.SetAssets(db_.get());
        // Templates name their components by type string, so the types have to be registered
        // before Start() loads any template.
        corvant::tessel::RegisterGameComponents(engine::ComponentRegistry::Global());
        // The defaults are written here and not in Start(), so a test can overwrite a single file
        // in between and have the services start on the altered data.
        WriteDefaults();
    }
    // Both objects were built from references to the services. They are released in the body,
    // before any member is destroyed; left to member order, the database and the platform,
    // declared later, would go first.
    ~TesselServices() {
        resolver.reset();
        saver.reset();
    }
    // A copy would share raw pointers to services, store and clock that belong to the first
    // instance.
    TesselServices(const TesselServices&) = delete;
    TesselServices& operator=(const TesselServices&) = delete;

    // Replaces a file under the assets folder. It has to be called before Start() for the services
    // to start from the new text.
    void Write(const std::string& path, const std::string& text) { root_.Write(path, text); }

    // The registry and every service, in the game's start-up order.
    void Start() {
        // An asset error raised while the services come up is not caught here, so it reaches the
        // test that called Start().
        auto* obj = engine.CreateObject("Services");
        registry = obj->AddComponent<ServiceManager>();
        registry->SetPreset(
            db_->Load<corvant::plinth::services::ServiceManagerPreset>("presets/services.json"));
        registry->Initialize();
        namespace t = corvant::tessel;
        using corvant::plinth::services::persistence::PersistenceService;
        // The order of these calls matters: each later lambda dereferences a pointer assigned by
        // an earlier line. Save needs persistence, metagame and quests need save, the store needs
        // metagame and save, and customization needs the store and save. Moving one up would
        // dereference null.
        persistence = registry->SafeInitializeService<PersistenceService>();
        save = registry->SafeInitializeService<t::save::TesselSaveService>(
            [this](t::save::TesselSaveService& s) { s.Prepare(*persistence); });
        meta = registry->SafeInitializeService<t::metagame::TesselMetagameService>(
            [this](t::metagame::TesselMetagameService& m) { m.Prepare(*save); });
        quests = registry->SafeInitializeService<t::quests::TesselQuestService>(
            [this](t::quests::TesselQuestService& q) { q.Prepare(*save); });
        store = registry->SafeInitializeService<t::store::TesselStoreService>(
            [this](t::store::TesselStoreService& s) { s.Prepare(*meta, *save); });
        customization = registry->SafeInitializeService<t::customization::CustomizationService>(
            [this](t::customization::CustomizationService& c) { c.Prepare(*store, *save); });
        // Built last, because both take references to services that exist only after the calls
        // above.
        saver = std::make_unique<t::TesselSaver>(*meta, *save);
        resolver = std::make_unique<t::quests::QuestCollectResolver>(*quests, *meta);
    }

    // Plays one match of `pieces` pieces and `distance` cells through the metagame service.
    void PlayMatch(int32_t pieces, float distance) {
        // Pieces and distance are reported while the match is running; the player's death then
        // ends it, so one call makes one complete match.
        auto match = meta->StartNewMatch();
        match->RegisterCollectedOrbs(pieces);
        match->RegisterPlayerDistance(distance);
        match->OnPlayerDead();
    }

    // Valid only with the default store; with a supplied one there is nothing to refer to.
    RecordingStore& prefs() { return *recording_; }
    engine::FakeClock& clock() { return *clock_; }
    engine::PreferencesStore& preferences() { return platform_->preferences(); }
    // The stored document's text.
    std::string Stored() const {
        // Reads through the platform, so it works with any store. A document that was never
        // written reads as an empty text.
        return platform_->preferences().GetString("TesselSaveData").value_or("");
    }

    engine::Engine engine;
    // Collects log messages so that tests can count, for instance, how many warnings contain a
    // given text.
    engine::CapturingSink log;
    // These pointers don't own their services; they are filled in by Start().
    ServiceManager* registry = nullptr;
    corvant::plinth::services::persistence::PersistenceService* persistence = nullptr;
    corvant::tessel::save::TesselSaveService* save = nullptr;
    corvant::tessel::metagame::TesselMetagameService* meta = nullptr;
    corvant::tessel::quests::TesselQuestService* quests = nullptr;
    corvant::tessel::store::TesselStoreService* store = nullptr;
    corvant::tessel::customization::CustomizationService* customization = nullptr;
    std::unique_ptr<corvant::tessel::TesselSaver> saver;
    std::unique_ptr<corvant::tessel::quests::QuestCollectResolver> resolver;

  private:
    void WriteDefaults() {
        Write(
            "templates/persistence.template.json",
            R"({"name": "Persistence", "components": [{"type": "PreferencesPersistenceService"}]})");
        Write("templates/save.template.json",
              R"({"name": "Save", "components": [{"type": "TesselSaveService"}]})");
        Write("templates/meta.template.json",
              R"({"name": "Meta", "components": [{"type": "TesselMetagameService"}]})");
        // The prize of 25 equals the price of the dearest skin below, so one collected quest pays
        // for it exactly.
        Write("templates/quests.template.json",
              R"({"name": "Quests", "components": [{"type": "TesselQuestService",
                  "questConfigs": {"RequiredOrbs": 100, "Prize": 25, "Description": "Collect 100 pieces"}}]})");
        Write("templates/store.template.json",
              R"({"name": "Store", "components": [{"type": "TesselStoreService",
                  "database": "asset:store/skins.json"}]})");
        Write(
            "templates/customization.template.json",
            std::string(R"({"name": "Customization", "components": [{"type": "CustomizationService",
                  "defaultSkin": "asset:store/default.json"}]})"));
        // Names the same six templates that are written above, one for each service Start() asks
        // for.
        Write("presets/services.json", R"({"services": [
            "template:templates/persistence.template.json", "template:templates/save.template.json",
            "template:templates/meta.template.json", "template:templates/quests.template.json",
            "template:templates/store.template.json", "template:templates/customization.template.json"]})");
        // The three skins share this one material; tests tell them apart by id and price.
        Write("store/material.json", R"({"color": "#FF8040"})");
        // The only skin that sets autoUnlock. The other two leave it out and therefore start
        // locked.
        Write(
            "store/default.json",
            std::string(R"({"id": ")") + kDefaultSkin +
                R"(", "cost": 0, "autoUnlock": true, "playerMaterial": "asset:store/material.json"})");
        Write("store/cheap.json",
              std::string(R"({"id": ")") + kCheapSkin +
                  R"(", "cost": 10, "playerMaterial": "asset:store/material.json"})");
        Write("store/dear.json",
              std::string(R"({"id": ")") + kDearSkin +
                  R"(", "cost": 25, "playerMaterial": "asset:store/material.json"})");
        // The order here is the order in which the store lists its items: default at index 0,
        // cheap at 1, dear at 2.
        Write(
            "store/skins.json",
            R"({"unlockables": ["asset:store/default.json", "asset:store/cheap.json", "asset:store/dear.json"]})");
    }

    // Declared before the database so that it is destroyed after it: the folder exists as long as
    // the database that reads from it.
    test_support::TempDir root_;
    std::unique_ptr<platform::headless::HeadlessPlatform> platform_;
    std::unique_ptr<engine::AssetDatabase> db_;
    // Views into objects owned by `platform_`; this one is null when the caller brought its own
    // store.
    RecordingStore* recording_ = nullptr;
    engine::FakeClock* clock_ = nullptr;
};

}  // namespace savetest
