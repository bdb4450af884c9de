// DailyQuestDisplayPanel: shows the daily quest (its description and progress as "{0}/{1}" and a
// fill) and, when it finds the quest finished with the prize not yet collected, plays the collect
// sequence: a fanfare, the progress bar blinking out, particles, the prize paid, the panel
// shrinking away. "quest-collecting" is raised on the panel's behalf for the whole sequence.
// The optional `prizeText` and `collectedText` show the prize ("{0}" in `prizeFormat` and
// `collectedFormat`), so the player knows what the quest pays and what it paid.
#pragma once

#include <string>

#include "engine/assets/scene_event.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace corvant::plinth::services::audio {
class AudioService;
}
namespace corvant::plinth::services::flags {
class FlagService;
}
namespace corvant::tessel::quests {
class TesselQuest;
class TesselQuestService;
}  // namespace corvant::tessel::quests

namespace corvant::tessel::ui {

class DailyQuestDisplayPanel : public engine::Component {
  public:
    static constexpr const char* kProgressFormat = "{0}/{1}";
    // The collect sequence's timeline, in seconds.
    static constexpr float kWaitBeforeFanfare = 1.0f;
    static constexpr float kBlinkDuration = 0.15f;
    static constexpr int kBlinkLoops = 7;
    static constexpr float kWaitBeforeShrink = 1.0f;
    static constexpr float kShrinkDuration = 0.5f;

    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::UIImage> progressFill;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::ParticleSystem> collectParticles;
    engine::SceneEvent QuestActive;
    engine::SceneEvent QuestCollectedInstant;
    engine::Ref<engine::Text> prizeText;
    std::string prizeFormat = "PRIZE {0}";
    engine::Ref<engine::Text> collectedText;
    std::string collectedFormat = "PRIZE COLLECTED! +{0}";

    void Describe(engine::Fields& f) override;
    void Start() override;
    // A sequence cut short (the screen closed) gives the flag up; the prize stays collectable.
    void OnDestroy() override;

    void Refresh();
    bool CanCollect() const;
    // Does nothing while a sequence already runs.
    void DoCollectSequence();

    bool wasInitialized() const { return wasInitialized_; }
    bool collecting() const { return collecting_; }
    quests::TesselQuest* quest() const { return quest_; }

  private:
    void TakeServices();
    void ShowQuest();
    void ShowActiveQuest();
    void ShowCompleteQuest();
    void UpdateProgressIndicators();
    void ShowPrize();
    void PlayVictory();
    void CollectPrize();
    void OnSequenceCompleted();

    engine::Ref<plinth::services::audio::AudioService> audioService_;
    engine::Ref<plinth::services::flags::FlagService> flagService_;
    engine::Ref<quests::TesselQuestService> questService_;
    // Owned by the quest service: touched only while that is alive.
    quests::TesselQuest* quest_ = nullptr;
    bool wasInitialized_ = false;
    bool collecting_ = false;
    engine::Sequence sequence_;
    std::string progressBuffer_;
};

}  // namespace corvant::tessel::ui
