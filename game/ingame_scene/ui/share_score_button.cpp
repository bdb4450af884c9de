/*
 * Shares the score of the result popup this button sits under, formatted into a configurable
 * message.
 */
#include "game/ingame_scene/ui/share_score_button.h"

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/services/social/social_sdk_controller.h"
#include "game/ingame_scene/ui/match_result_popup.h"

namespace corvant::tessel::ingame_scene::ui {

void ShareScoreButton::Describe(engine::Fields& f) {
    f("message", message);
}

void ShareScoreButton::Start() {
    // The button must be on this same object; a missing one throws at start, before any press
    // could need it.
    btn_ = GetComponent<engine::Button>();
    if (!btn_)
        throw engine::InvalidOperationError("ShareScoreButton on '" + sceneObject().name() +
                                            "' needs a Button on its object");
    btn_->onClick().AddListener(this, [this] { OnClick(); });
}

void ShareScoreButton::OnClick() {
    auto* social = plinth::services::social::SocialSdkController::instance();
    if (!social) {
        engine::Log::Warning("Share: there is no social controller in the scene");
        return;
    }
    auto* result = sceneObject().GetComponentInParent<MatchResultPopup>();
    social->ShareMessage(engine::Format(message, result ? result->score() : 0));
}

}  // namespace corvant::tessel::ingame_scene::ui
