/*
 * Shows the carried count briefly after each change. Start finds the player through the parent
 * body, waiting if there is none yet, and then subscribes; every later change rewrites the text
 * and restarts the fade sequence.
 */
#include "game/ingame_scene/player_module/player_piece_counter_text.h"

#include <charconv>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/ingame_scene/player_module/player.h"
#include "game/ingame_scene/player_module/player_body.h"

namespace corvant::tessel::ingame_scene::player_module {

void PlayerPieceCounterText::Describe(engine::Fields& f) {
    f.Required("canvasGroup", canvasGroup);
    f.Required("text", text);
}

Player* PlayerPieceCounterText::FindPlayer() const {
    const PlayerBody* body = sceneObject().GetComponentInParent<PlayerBody>();
    return body ? body->player() : nullptr;
}

void PlayerPieceCounterText::Start() {
    // If the body already has its player, the label subscribes at once and needs no waiting
    // routine.
    if (Player* p = FindPlayer()) {
        Subscribe(*p);
        return;
    }
    // The body gets its player once the scene has started it, possibly after this label started.
    sceneObject().engine().routines().WaitUntilThenDo(
        *this, [this] { return FindPlayer() != nullptr; }, [this] { Subscribe(*FindPlayer()); });
}

void PlayerPieceCounterText::Subscribe(Player& player) {
    player.PieceCountChanged.Add(this, &PlayerPieceCounterText::OnPieceCountChanged);
}

void PlayerPieceCounterText::OnPieceCountChanged(int32_t endValue, int32_t) {
    if (engine::Text* t = text.Get()) {
        // The longest int32_t, -2147483648, takes 11 characters, so 16 always suffice. to_chars
        // writes no terminator, hence the explicit length.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, endValue).ptr;
        t->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    // Without this, quick changes would leave two sequences driving the same group's alpha. A full
    // run takes 0.2 + 0.5 + 0.5 = 1.2 seconds.
    tween_.Kill();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    tween_ = engine::Tweens::NewSequence();
    tween_.Append(engine::UiTweens::Fade(*group, 1.f, kFadeInTime))
        .AppendInterval(kShowTime)
        .Append(engine::UiTweens::Fade(*group, 0.f, kFadeOutTime))
        .SetLink(this);
}

}  // namespace corvant::tessel::ingame_scene::player_module
