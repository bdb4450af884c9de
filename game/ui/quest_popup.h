// QuestPopup: the daily quest screen. It holds a quest panel, counts down to the next daily run
// ("New Daily Run in {0}:{1}:{2}") and has an OK button: OK pays a collectable prize and keeps the
// screen open, otherwise it closes the screen. While a panel's collect sequence runs
// ("quest-collecting" raised) OK never pays, so the prize cannot be paid twice.
#pragma once

#include <string>

#include "engine/core/clock.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/services/audio/utils/button_click_sfx.h"
#include "framework/services/popups/popup.h"

namespace corvant::plinth::services::flags {
class FlagService;
}
namespace corvant::tessel::quests {
class TesselQuest;
class TesselQuestService;
}  // namespace corvant::tessel::quests

namespace corvant::tessel::ui {

class DailyQuestDisplayPanel;

class QuestPopup : public plinth::services::popups::Popup {
  public:
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<DailyQuestDisplayPanel> questPanel;
    engine::Ref<engine::Button> okButton;
    engine::Ref<OKButtonClickSfx> OKButtonSFX;

    void Describe(engine::Fields& f) override;
    void Verify() override {}
    // Listens to the OK button before its sound component does, so that the sound it plays is
    // the one chosen here.
    void Awake() override;
    void Update() override { UpdateCooldownTimer(); }

    bool CanCollect() const;
    void OkClicked();
    void UpdateCooldownTimer();

    // "New Daily Run in 5:7:3": the hours, minutes and seconds of `toNext`, without whole days.
    static void CountdownText(engine::TimeSpan toNext, std::string& out);

  protected:
    void OnInit() override;
    void OnBeforeHide() override {}

  private:
    bool Collecting() const;

    engine::Ref<quests::TesselQuestService> questService_;
    engine::Ref<plinth::services::flags::FlagService> flagService_;
    // Owned by the quest service: touched only while that is alive.
    quests::TesselQuest* quest_ = nullptr;
    std::string countdown_;
    int64_t shownSecond_ = -1;
};

}  // namespace corvant::tessel::ui
