/*
 * Shows the save button only where the platform offers replays, and passes each press on to the
 * platform.
 */
#include "game/ingame_scene/ui/save_replay_button.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform.h"

namespace corvant::tessel::ingame_scene::ui {

void SaveReplayButton::Describe(engine::Fields& f) {
    f.Required("button", button);
}

void SaveReplayButton::Awake() {
    const engine::Platform* platform = sceneObject().engine().platform();
    // No platform counts as no replays. The object switched is the button's own, reached through
    // the reference.
    if (engine::Button* b = button.Get())
        b->sceneObject().SetActive(platform && platform->OffersReplays());
}

void SaveReplayButton::Start() {
    if (engine::Button* b = button.Get()) b->onClick().AddListener(this, [this] { OnClick(); });
}

void SaveReplayButton::OnClick() {
    engine::Platform* platform = sceneObject().engine().platform();
    // A missing platform and a save that reports failure end in the same warning.
    if (!platform || !platform->SaveLastReplay())
        engine::Log::Warning("Save replay: there is no replay to save yet");
}

}  // namespace corvant::tessel::ingame_scene::ui
