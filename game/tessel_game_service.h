// TesselGameService: the service that knows the running in-game scene and reloads it. Prepared
// once per run, it owns the glue that writes currency and high scores to the save (TesselSaver)
// and the resolver that pays the daily quest's prize, and it keeps the player's settings.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/core/ref.h"
#include "framework/services/service.h"

namespace corvant::tessel::save {
class TesselSaveService;
}
namespace corvant::tessel::metagame {
class TesselMetagameService;
class TesselMatch;
}  // namespace corvant::tessel::metagame
namespace corvant::tessel::quests {
class TesselQuestService;
class QuestCollectResolver;
}  // namespace corvant::tessel::quests
namespace corvant::tessel::analytics {
class AnalyticsService;
}
namespace corvant::tessel::ingame_scene {
class TesselIngameScene;
}
namespace corvant::grids {
class WorldGrid;
}
namespace corvant::tessel::settings {
class ColourPalette;
class SettingsController;
}  // namespace corvant::tessel::settings

namespace corvant::tessel {

class TesselSaver;

class TesselGameService : public plinth::services::Service {
  public:
    // The look worn when the player asks for the colour-blind-safe palette.
    engine::AssetRef<settings::ColourPalette> colourBlindPalette;

    TesselGameService();
    ~TesselGameService() override;

    void Prepare(save::TesselSaveService& saveService,
                 metagame::TesselMetagameService& metagameService,
                 quests::TesselQuestService& questService,
                 analytics::AnalyticsService& analyticsService);

    // The running in-game scene, or null before the first scene start.
    ingame_scene::TesselIngameScene* ActiveScene() const { return currentScene_.Get(); }
    // The running scene's grid; an InvalidOperationError before the first scene start.
    grids::WorldGrid& ActiveGrid() const;
    void OnEnteredScene(ingame_scene::TesselIngameScene& scene);
    // Loads the in-game scene anew at the end of the frame (the services carry over).
    void ReloadIngame();
    bool initialized() const { return initialized_; }
    int32_t ingameSceneId() const { return ingameSceneId_; }
    // The player's settings, read and applied when the service is prepared.
    settings::SettingsController& settings() const;

    void OnMatchCompleted(metagame::TesselMatch& match);
    void Verify() override {}
    void Describe(engine::Fields& f) override;

  protected:
    void OnSpawned() override {}

  private:
    void Init();
    void SetupEvents();

    int32_t ingameSceneId_ = 0;
    engine::Ref<ingame_scene::TesselIngameScene> currentScene_;
    bool initialized_ = false;
    engine::Ref<save::TesselSaveService> saveService_;
    engine::Ref<metagame::TesselMetagameService> metagameService_;
    engine::Ref<quests::TesselQuestService> questService_;
    engine::Ref<analytics::AnalyticsService> analyticsService_;
    // Live as long as the service, that is for the whole run.
    std::unique_ptr<TesselSaver> saver_;
    std::unique_ptr<quests::QuestCollectResolver> questResolver_;
    std::unique_ptr<settings::SettingsController> settings_;
};

}  // namespace corvant::tessel
