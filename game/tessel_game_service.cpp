/*
 * Wires the metagame, save and quest services together for the run and gives access to the running
 * scene. Prepare stores the service references first and then calls Init, which builds the saver,
 * the prize resolver and the settings controller. settings() throws until that has happened, and
 * ActiveGrid() throws until a scene has reported itself through OnEnteredScene.
 */
#include "game/tessel_game_service.h"

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/persistence/persistence_service.h"
#include "framework/services/service_manager.h"
#include "game/analytics/analytics_service.h"
#include "game/ingame_scene/tessel_ingame_scene.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/quests/quest_collect_resolver.h"
#include "game/quests/tessel_quest_service.h"
#include "game/save/tessel_save_service.h"
#include "game/settings/colour_palette.h"
#include "game/settings/settings_controller.h"
#include "game/tessel_saver.h"

namespace corvant::tessel {

// Constructor and destructor are defined here because the header merely forward-declares the types
// its unique_ptr members own; destroying those members needs the complete types included above.
TesselGameService::TesselGameService() = default;
TesselGameService::~TesselGameService() = default;

void TesselGameService::Describe(engine::Fields& f) {
    f("ingameSceneId", ingameSceneId_);
    f("colourBlindPalette", colourBlindPalette);
}

void TesselGameService::Prepare(save::TesselSaveService& saveService,
                                metagame::TesselMetagameService& metagameService,
                                quests::TesselQuestService& questService,
                                analytics::AnalyticsService& analyticsService) {
    saveService_ = &saveService;
    metagameService_ = &metagameService;
    questService_ = &questService;
    analyticsService_ = &analyticsService;
    // Comes last, because Init dereferences the references stored above.
    Init();
}

void TesselGameService::Init() {
    SetupEvents();
    saver_ = std::make_unique<TesselSaver>(*metagameService_, *saveService_);
    questResolver_ =
        std::make_unique<quests::QuestCollectResolver>(*questService_, *metagameService_);
    // Both the audio service and its mixer may be absent; Mixer() is called once both are known to
    // exist, otherwise the controller gets null and works without one.
    auto* audio = plinth::services::ServiceManager::Get<plinth::services::audio::AudioService>();
    settings_ = std::make_unique<settings::SettingsController>(
        plinth::services::ServiceManager::Get<plinth::services::persistence::PersistenceService>(),
        audio && audio->mixer ? &audio->Mixer() : nullptr, colourBlindPalette.get());
    // Set at the end, so an exception from a step above leaves initialized() false.
    initialized_ = true;
}

settings::SettingsController& TesselGameService::settings() const {
    if (!settings_)
        throw engine::InvalidOperationError(
            "the settings are read when the game service is prepared");
    return *settings_;
}

void TesselGameService::SetupEvents() {
    metagameService_->MatchCompleted.Add(this,
                                         [this](metagame::TesselMatch& m) { OnMatchCompleted(m); });
}

void TesselGameService::OnMatchCompleted(metagame::TesselMatch&) {}

grids::WorldGrid& TesselGameService::ActiveGrid() const {
    if (!currentScene_)
        throw engine::InvalidOperationError("there is no in-game scene yet, so no active grid");
    return currentScene_->WorldGrid();
}

void TesselGameService::OnEnteredScene(ingame_scene::TesselIngameScene& scene) {
    currentScene_ = &scene;
}

void TesselGameService::ReloadIngame() {
    sceneObject().engine().LoadScene(ingameSceneId_);
}

}  // namespace corvant::tessel
