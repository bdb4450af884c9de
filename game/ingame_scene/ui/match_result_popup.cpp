/*
 * Fills the result screen from a finished match and plays its opening animation. CauseLine is
 * static and turns the player's death data into a sentence before the popup needs it. Prepare then
 * takes the match and that sentence, wires the button and services through Init, writes the texts
 * and scales the popup up from nothing.
 */
#include "game/ingame_scene/ui/match_result_popup.h"

#include "engine/core/format.h"
#include "engine/core/requirements.h"
#include "engine/tween/tweens.h"
#include "framework/services/service_manager.h"
#include "game/ingame_scene/player_module/player.h"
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
    f("causeText", causeText);
    f("newHighScoreText", newHighScoreText);
    f.Required("retryButton", retryButton);
}

std::string MatchResultPopup::CauseLine(const player_module::Player& player) {
    using Cause = player_module::Player::DeathCause;
    switch (player.deathCause) {
        // Only this cause carries numbers: a requirement of 3 with 1 carried reads "needed 3
        // pieces" and "you had 1", while a requirement of 1 uses the singular.
        case Cause::Door:
            return engine::Format("The door needed {0} {1} \u2014 you had {2}", player.doorRequired,
                                  player.doorRequired == 1 ? "piece" : "pieces",
                                  player.doorCarried);
        case Cause::Shot:
            return "Hit by a shot";
        case Cause::RisingWall:
            return "Caught by the rising wall";
        case Cause::Wall:
            return "Walked into a wall";
        case Cause::GaveUp:
            return "You gave up";
        case Cause::None:
            break;
    }
    // Reached for None, so the caller gets an empty line instead of an invented cause.
    return "";
}

void MatchResultPopup::Prepare(metagame::TesselMatch& match, const std::string& cause) {
    // Runs first because it checks scoreText, which is used without a test below.
    Init();
    GameOverAnimationStart.Invoke();
    score_ = match.GetScore();
    scoreText->SetText(engine::Format(kScoreFormat, score_));
    if (causeText) causeText->SetText(cause);
    HighScoreTextActive(match);
    engine::SceneObject& self = sceneObject();
    // The designed scale is read before it is set to zero, since it is the tween's target; read
    // afterwards, the popup would stay at size zero.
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
    // The label is switched both ways, so one left visible by the designer is hidden when the high
    // score was not beaten.
    if (newHighScoreText) newHighScoreText->SetActive(match.BeatHighScore());
}

}  // namespace corvant::tessel::ingame_scene::ui
