// PlayerPieceCounterText: a small world-space label above the character that shows the carried
// count for a moment whenever it changes: it fades in, stays, and fades out.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace corvant::tessel::ingame_scene::player_module {

class Player;

class PlayerPieceCounterText : public engine::Component {
  public:
    static constexpr float kFadeInTime = 0.2f;
    static constexpr float kShowTime = 0.5f;
    static constexpr float kFadeOutTime = 0.5f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> text;

    void Describe(engine::Fields& f) override;
    void Start() override;

    engine::Sequence tween() const { return tween_; }

  private:
    Player* FindPlayer() const;
    void Subscribe(Player& player);
    void OnPieceCountChanged(int32_t endValue, int32_t delta);

    engine::Sequence tween_;
};

}  // namespace corvant::tessel::ingame_scene::player_module
