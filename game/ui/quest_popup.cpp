/*
 * Runs the quest popup's button and its countdown to the next quest. OnInit looks up the quest and
 * draws the first countdown. A click pays the prize and refreshes the panel if the quest can be
 * collected and no collect sequence holds the CollectingQuest flag; in the other cases it hides
 * the popup.
 */
#include "game/ui/quest_popup.h"

#include <charconv>

#include "engine/assets/fields.h"
#include "engine/core/clock.h"
#include "engine/core/requirements.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"
#include "game/flag_ids.h"
#include "game/quests/tessel_quest.h"
#include "game/quests/tessel_quest_service.h"
#include "game/sound_ids.h"
#include "game/ui/daily_quest_display_panel.h"

namespace corvant::tessel::ui {

using plinth::services::ServiceManager;

void QuestPopup::Describe(engine::Fields& f) {
    Popup::Describe(f);
    f.Required("cooldownText", cooldownText);
    f("questPanel", questPanel);
    f.Required("okButton", okButton);
    f("OKButtonSFX", OKButtonSFX);
}

void QuestPopup::Awake() {
    engine::Require(*this, okButton.Get(), "its okButton").onClick().AddListener(this, [this] {
        OkClicked();
    });
}

void QuestPopup::OnInit() {
    questService_ = ServiceManager::Get<quests::TesselQuestService>();
    flagService_ = ServiceManager::Get<plinth::services::flags::FlagService>();
    quest_ = questService_ ? questService_->DailyQuest() : nullptr;
    if (!quest_) engine::ThrowMissing(*this, "the TesselQuestService with a daily quest");
    UpdateCooldownTimer();
}

bool QuestPopup::CanCollect() const {
    return quest_ && questService_ && quest_->CanCollect();
}

bool QuestPopup::Collecting() const {
    auto* flags = flagService_.Get();
    // Without a flag service this reads as not collecting, so the button can still pay.
    return flags && flags->IsRaised(FlagIds::CollectingQuest);
}

void QuestPopup::OkClicked() {
    if (CanCollect() && !Collecting()) {
        if (OKButtonClickSfx* sfx = OKButtonSFX.Get()) sfx->setSoundId(SoundIds::VictorySound);
        // Paid before Refresh: a panel refreshed first would see a finished, uncollected quest and
        // start its own collect sequence.
        quest_->CollectReward();
        if (DailyQuestDisplayPanel* panel = questPanel.Get()) panel->Refresh();
        return;
    }
    if (OKButtonClickSfx* sfx = OKButtonSFX.Get()) sfx->setSoundId(SoundIds::UiNegativeClick);
    Hide();
}

void QuestPopup::UpdateCooldownTimer() {
    if (!quest_ || !questService_) return;
    const engine::TimeSpan toNext = quest_->TimeToNextQuest();
    // The text changes once a second; rebuilding it only then keeps the frame free of work.
    const int64_t second = toNext.Ticks() / engine::TimeSpan::kTicksPerSecond;
    // With 12.9 s and then 12.1 s left, both give 12, so the second call stops here.
    if (second == shownSecond_) return;
    shownSecond_ = second;
    CountdownText(toNext, countdown_);
    if (engine::Text* text = cooldownText.Get()) text->SetText(countdown_);
}

void QuestPopup::CountdownText(engine::TimeSpan toNext, std::string& out) {
    // A clock set back past the quest's day would give a negative span: it reads as zero.
    if (toNext.Ticks() < 0) toNext = engine::TimeSpan(0);
    out.assign("New Daily Run in ");
    // A 32-bit int needs at most 11 characters, sign included, so 12 suffice.
    char digits[12];
    const int parts[3] = {toNext.Hours(), toNext.Minutes(), toNext.Seconds()};
    // Parts are written without leading zeros: 5 h, 3 min and 9 s read "New Daily Run in 5:3:9".
    for (int i = 0; i < 3; ++i) {
        if (i) out += ':';
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, parts[i]);
        (void)ec;
        out.append(digits, end);
    }
}

}  // namespace corvant::tessel::ui
