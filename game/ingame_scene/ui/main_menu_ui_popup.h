// MainMenuUiPopup: the screen shown while the player has not started yet. When the match is
// requested it stops taking input at once, fades out over 0.3 s and hides.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "framework/services/popups/popup.h"

namespace corvant::tessel {
class TesselGameService;
}

namespace corvant::tessel::ingame_scene::ui {

class MainMenuUiPopup : public plinth::services::popups::Popup {
  public:
    static constexpr float kFadeDuration = 0.3f;

    void Verify() override {}
    void FadeAndHide();
    void OnDestroy() override;

  protected:
    void OnInit() override;
    void OnBeforeHide() override {}

  private:
    engine::Ref<TesselGameService> gameService_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::EventToken startToken_;
    bool fading_ = false;
};

}  // namespace corvant::tessel::ingame_scene::ui
