#include "game/ingame_scene/ui/match_result_popup.h"

#include "engine/core/format.h"
#include "engine/core/requirements.h"
#include "engine/tween/tweens.h"
#include "framework/services/service_manager.h"
#include "game/metagame/tessel_match.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/quests/tessel_quest_service.h"

namespace corvant::tessel::ingame_scene::ui {

void MatchResultPopup::Describe(engine::Fields& f) {
    Popup::Describe(f);
    f("GameOverAnimationStart", GameOverAnimationStart);
    f("GameOverAnimationFinished", GameOverAnimationFinished);
    f("questPanel", questPanel);
    f.Required("scoreText", scoreText);
    f("newHighScoreText", newHighScoreText);
    f.Required("retryButton", retryButton);
}

void MatchResultPopup::Prepare(metagame::TesselMatch& match) {
    Init();
    GameOverAnimationStart.Invoke();
    score_ = match.GetScore();
    scoreText->SetText(engine::Format(kScoreFormat, score_));
    HighScoreTextActive(match);
    engine::SceneObject& self = sceneObject();
    const engine::Vec3 scale = self.localScale();
    self.SetLocalScale(engine::Vec3::Zero());
    engine::Tweens::Scale(self, scale, kScaleInDuration).OnComplete([this] { OnAnimationOver(); });
}

void MatchResultPopup::Init() {
    if (!retryButton || !scoreText) engine::ThrowMissing(*this, "its scoreText and retryButton");
    retryButton->onClick().AddListener(this, [this] { ClickedRetry(); });
    metagameService_ = plinth::services::ServiceManager::Get<metagame::TesselMetagameService>();
    questService_ = plinth::services::ServiceManager::Get<quests::TesselQuestService>();
}

void MatchResultPopup::HighScoreTextActive(metagame::TesselMatch& match) {
    if (newHighScoreText) newHighScoreText->SetActive(match.BeatHighScore());
}

}  // namespace corvant::tessel::ingame_scene::ui
