// MatchResultPopup: the screen shown when the character dies: the distance as "{0}m", what ended
// the match in the player's words, a note for a new high score, the daily quest panel, and a
// retry button. It scales in over 0.5 s; retrying
// hides it, which runs the close listeners (the scene's reload).
#pragma once

#include <string>

#include "engine/assets/scene_event.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/services/popups/popup.h"

namespace corvant::tessel::metagame {
class TesselMatch;
class TesselMetagameService;
}  // namespace corvant::tessel::metagame
namespace corvant::tessel::quests {
class TesselQuestService;
}
namespace corvant::tessel::ingame_scene::player_module {
class Player;
}

namespace corvant::tessel::ingame_scene::ui {

class MatchResultPopup : public plinth::services::popups::Popup {
  public:
    static constexpr float kScaleInDuration = 0.5f;
    static constexpr const char* kScoreFormat = "{0}m";

    engine::SceneEvent GameOverAnimationStart;
    engine::SceneEvent GameOverAnimationFinished;
    engine::Ref<engine::SceneObject> questPanel;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> causeText;
    engine::Ref<engine::SceneObject> newHighScoreText;
    engine::Ref<engine::Button> retryButton;

    void Describe(engine::Fields& f) override;
    void Verify() override {}

    // What ended `player`'s match, as the result screen says it ("Hit by a shot").
    static std::string CauseLine(const player_module::Player& player);

    // Shows the finished match and what ended it; runs before the popup is initialised.
    void Prepare(metagame::TesselMatch& match, const std::string& cause);
    void Init();
    void HighScoreTextActive(metagame::TesselMatch& match);
    void OnAnimationOver() { GameOverAnimationFinished.Invoke(); }
    void ClickedRetry() { Hide(); }
    // The score shown, in whole metres.
    int32_t score() const { return score_; }
    void AddCloseListener(engine::Function<void()> callback) {
        closeListeners_.Add(std::move(callback));
    }

  protected:
    void OnInit() override {}
    void OnBeforeHide() override { closeListeners_.Invoke(); }

  private:
    engine::Event<> closeListeners_;
    int32_t score_ = 0;
    engine::Ref<metagame::TesselMetagameService> metagameService_;
    engine::Ref<quests::TesselQuestService> questService_;
};

}  // namespace corvant::tessel::ingame_scene::ui
