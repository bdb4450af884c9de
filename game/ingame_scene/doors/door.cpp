// Door: the label, the watch over the carried count, and the opening sequence.
#include "game/ingame_scene/doors/door.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/requirements.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/ingame_scene/hazards/hazard.h"
#include "game/ingame_scene/player_module/ingame_scene_link.h"
#include "game/ingame_scene/player_module/player.h"

namespace corvant::tessel::ingame_scene::doors {

// None of these fields is marked as required: without a label UpdateText does nothing, and without
// indicators Open waits for the same time.
void Door::Describe(engine::Fields& f) {
    f("text", text);
    f("indicators", indicators);
    f("OnCollectedEnough", OnCollectedEnough);
    f("OpenSequenceStart", OpenSequenceStart);
    f("WallOpenStart", WallOpenStart);
    f("OpenSequenceEnd", OpenSequenceEnd);
}

void Door::Init(int32_t requirement) {
    requirement_ = requirement;
    // player_ stays null when no in-game scene is active; that only becomes an error in
    // OnPlayerEnteredRoom.
    if (auto* link = player_module::IngameSceneLink::Active()) player_ = link->ScenePlayer();
    // Cleared first so that a repeated Init does not list the same hazards twice.
    hazards_.clear();
    for (hazards::Hazard* h : sceneObject().GetComponentsInChildren<hazards::Hazard>())
        hazards_.emplace_back(h);
    opening_ = false;
    UpdateText();
    opened_ = false;
}

void Door::OnPlayerEnteredRoom() {
    if (!player_)
        engine::ThrowMissing(*this,
                             "a player to watch (an in-game scene active when it was built)");
    // The flag keeps a second entry without a leave from subscribing twice.
    if (!watching_) {
        player_->PieceCountChanged.Add(this, &Door::OnPieceCountChanged);
        watching_ = true;
    }
    // The character may arrive with enough pieces already, in which case no count change would
    // follow to trigger the check.
    CheckForEnough(player_->PieceCount());
    UpdateText();
}

void Door::OnPlayerLeftRoom() {
    if (!watching_) return;
    player_->PieceCountChanged.Remove(this, &Door::OnPieceCountChanged);
    watching_ = false;
    UpdateText();
}

void Door::OnPieceCountChanged(int32_t endValue, int32_t delta) {
    // Only a gain can newly reach the requirement; a loss just changes the label.
    if (delta > 0) CheckForEnough(endValue);
    UpdateText();
}

void Door::CheckForEnough(int32_t pieceCount) {
    if (collectedEnough_ || pieceCount < requirement_) return;
    // Set before the event so that a listener causing another check cannot raise it again. With
    // requirement 3, counts of 2, 3 and 4 raise it at 3 only.
    collectedEnough_ = true;
    OnCollectedEnough.Invoke();
}

void Door::UpdateText() {
    if (!text) return;
    // While the character carries pieces towards it, the label counts them against the
    // requirement ("2/3"); otherwise, and once the pieces go in, it shows what is still needed.
    const int32_t carried = watching_ && !opening_ && player_ ? player_->PieceCount() : 0;
    // With requirement 3, carrying 5 shows "3/3" and carrying none shows "3"; after the opening
    // starts, each consumed piece lowers the number to "2", "1" and "0".
    text->SetText(carried > 0 ? std::to_string(std::min(carried, requirement_)) + "/" +
                                    std::to_string(requirement_)
                              : std::to_string(requirement_ - receivedItems_));
}

void Door::OnOpenStart() {
    opening_ = true;
    UpdateText();
    OpenSequenceStart.Invoke();
}

void Door::ShowConsume() {
    receivedItems_ += 1;
    UpdateText();
}

// Builds one sequence, the fade followed by all hazards hiding together, and returns while it
// plays. A second call throws.
void Door::Open(engine::Function<void()> callback) {
    if (opened_)
        throw engine::InvalidOperationError("door '" + sceneObject().name() + "' is already open");
    WallOpenStart.Invoke();

    engine::Sequence sequence = engine::Tweens::NewSequence();
    if (indicators) {
        sequence.Append(engine::UiTweens::Fade(*indicators, 0.f, kFadeDuration));
    } else {
        sequence.AppendInterval(kFadeDuration);  // the same rhythm without indicators
    }
    bool anyHazard = false;
    engine::Sequence hide = engine::Tweens::NewSequence();
    for (const engine::Ref<hazards::Hazard>& ref : hazards_) {
        hazards::Hazard* hazard = ref.Get();
        if (!hazard) continue;
        // Takes effect now, not when the hiding starts, so the hit volumes are already switched
        // off during the fade.
        hazard->DisableHitbox();
        hide.Join(hazard->Hide());
        anyHazard = true;
    }
    if (anyHazard) {
        sequence.Append(hide);
    } else {
        // Nothing joined this sequence and nothing will play it as a part, so it is discarded.
        hide.Kill();
    }

    // Set as the animation begins, so opened() is already true before OpenSequenceEnd.
    opened_ = true;
    openCallback_ = std::move(callback);
    sequence.SetLink(this).OnComplete([this] { OnSequenceComplete(); });
}

void Door::OnSequenceComplete() {
    OpenSequenceEnd.Invoke();
    sceneObject().engine().routines().WaitThenDo(*this, kDeactivateDelay,
                                                 [this] { sceneObject().SetActive(false); });
    // Moved out and cleared before the call, so the door no longer holds the callback while it
    // runs. The switch-off is already scheduled by then, and an empty callback is allowed.
    engine::Function<void()> callback = std::move(openCallback_);
    openCallback_ = nullptr;
    if (callback) callback();
}

}  // namespace corvant::tessel::ingame_scene::doors
