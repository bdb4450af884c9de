/*
 * Shows the daily quest and pays its prize through a timed sequence. Refresh is the entry point:
 * it fetches the services, writes the prize, and picks the active or the finished view; a finished
 * quest whose prize is uncollected starts the sequence. When the sequence ends it calls Refresh
 * again, which then shows the state the payment left. collecting_ and the CollectingQuest flag go
 * up and down together, so both ways out, completion and OnDestroy, clear the two.
 */
#include "game/ui/daily_quest_display_panel.h"

#include <charconv>

#include "engine/assets/fields.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/requirements.h"
#include "engine/tween/tweens.h"
#include "framework/services/audio/audio_service.h"
#include "framework/services/flags/flag_service.h"
#include "framework/services/service_manager.h"
#include "game/flag_ids.h"
#include "game/quests/tessel_quest.h"
#include "game/quests/tessel_quest_service.h"
#include "game/sound_ids.h"

namespace corvant::tessel::ui {

using plinth::services::ServiceManager;

namespace {
// The longest int64_t text, -9223372036854775808, has 20 characters, so 24 are enough and the
// error code can be ignored. to_chars writes no terminator, which is why the end pointer bounds
// the append.
void AppendNumber(std::string& out, int64_t v) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    (void)ec;
    out.append(digits, end);
}
}  // namespace

void DailyQuestDisplayPanel::Describe(engine::Fields& f) {
    f("descriptionText", descriptionText);
    f("progressFill", progressFill);
    f("progressText", progressText);
    f("content", content);
    f("collectParticles", collectParticles);
    f("QuestActive", QuestActive);
    f("QuestCollectedInstant", QuestCollectedInstant);
    f("prizeText", prizeText);
    f("prizeFormat", prizeFormat);
    f("collectedText", collectedText);
    f("collectedFormat", collectedFormat);
}

void DailyQuestDisplayPanel::TakeServices() {
    // quest_ is a raw pointer owned by the service, so it counts as valid only together with a
    // live questService_; otherwise everything is looked up again.
    if (questService_ && quest_) return;
    questService_ = ServiceManager::Get<quests::TesselQuestService>();
    audioService_ = ServiceManager::Get<plinth::services::audio::AudioService>();
    flagService_ = ServiceManager::Get<plinth::services::flags::FlagService>();
    quest_ = questService_ ? questService_->DailyQuest() : nullptr;
    if (!quest_) engine::ThrowMissing(*this, "the TesselQuestService with a daily quest");
}

void DailyQuestDisplayPanel::Start() {
    TakeServices();
    // A Refresh made before Start has already drawn the panel, and may have started the sequence.
    if (!wasInitialized_) Refresh();
}

void DailyQuestDisplayPanel::Refresh() {
    engine::Log::Info("Refresh was called");
    TakeServices();
    ShowQuest();
    wasInitialized_ = true;
}

void DailyQuestDisplayPanel::ShowQuest() {
    ShowPrize();
    if (quest_->HasFinished())
        ShowCompleteQuest();
    else
        ShowActiveQuest();
}

void DailyQuestDisplayPanel::ShowActiveQuest() {
    QuestActive.Invoke();
    if (engine::Text* text = descriptionText.Get()) text->SetText(quest_->Description());
    UpdateProgressIndicators();
}

void DailyQuestDisplayPanel::ShowCompleteQuest() {
    UpdateProgressIndicators();
    if (quest_->WasCollected())
        QuestCollectedInstant.Invoke();
    else
        DoCollectSequence();
}

void DailyQuestDisplayPanel::UpdateProgressIndicators() {
    if (engine::UIImage* fill = progressFill.Get()) fill->SetFillAmount(quest_->ProgressPercent());
    if (engine::Text* text = progressText.Get()) {
        // "{0}/{1}", built in a kept buffer.
        progressBuffer_.clear();
        AppendNumber(progressBuffer_, quest_->CollectedOrbs());
        progressBuffer_ += '/';
        AppendNumber(progressBuffer_, quest_->RequiredOrbs());
        text->SetText(progressBuffer_);
    }
}

void DailyQuestDisplayPanel::ShowPrize() {
    if (engine::Text* text = prizeText.Get())
        text->SetText(engine::Format(prizeFormat, quest_->Prize()));
    if (engine::Text* text = collectedText.Get())
        text->SetText(engine::Format(collectedFormat, quest_->Prize()));
}

bool DailyQuestDisplayPanel::CanCollect() const {
    // The service is tested before quest_ is followed, because the quest may be touched only while
    // its service is alive.
    return quest_ && questService_ && quest_->CanCollect();
}

void DailyQuestDisplayPanel::DoCollectSequence() {
    if (collecting_) return;
    TakeServices();
    // Set after TakeServices, which throws without a quest: set earlier, it would stay true and
    // block later attempts.
    collecting_ = true;
    // Raised in this panel's name; the calls that lower it pass the same owner.
    if (auto* flags = flagService_.Get()) flags->SetFlagToRaisedBy(FlagIds::CollectingQuest, this);

    sequence_ = engine::Tweens::NewSequence();
    sequence_.SetTarget(this);
    sequence_.AppendInterval(kWaitBeforeFanfare);
    sequence_.AppendCallback([this] { PlayVictory(); });
    // Seven passes of 0.15 s take the alpha to 0 and back by turns; the odd count leaves it at 0
    // after 1.05 s.
    if (engine::UIImage* fill = progressFill.Get()) {
        sequence_.Append(engine::Tweens::To([fill] { return fill->color().a; },
                                            [fill](float a) {
                                                // The current colour is read each time so that the
                                                // tween changes the alpha alone.
                                                engine::Color c = fill->color();
                                                c.a = a;
                                                fill->SetColor(c);
                                            },
                                            0.f, kBlinkDuration)
                             .SetTarget(fill)
                             .SetLoops(kBlinkLoops, engine::LoopType::Yoyo));
    } else {
        // Without a bar the same 1.05 s pass, so the prize still falls at 1.0 + 1.05 = 2.05 s and
        // the end at 3.55 s.
        sequence_.AppendInterval(kBlinkDuration * kBlinkLoops);
    }
    sequence_.AppendCallback([this] {
        if (engine::ParticleSystem* particles = collectParticles.Get()) particles->Play();
        CollectPrize();
    });
    sequence_.AppendInterval(kWaitBeforeShrink);
    if (engine::SceneObject* shrinking = content.Get())
        sequence_.Append(engine::Tweens::Scale(*shrinking, 0.f, kShrinkDuration));
    else
        sequence_.AppendInterval(kShrinkDuration);
    sequence_.OnComplete([this] { OnSequenceCompleted(); });
}

void DailyQuestDisplayPanel::PlayVictory() {
    if (auto* audio = audioService_.Get()) audio->SoundEffectTriggered(SoundIds::VictorySound);
}

void DailyQuestDisplayPanel::CollectPrize() {
    // Another panel (or the quest screen) may have paid the prize already: it is paid once.
    if (CanCollect()) quest_->CollectReward();
}

void DailyQuestDisplayPanel::OnSequenceCompleted() {
    collecting_ = false;
    if (auto* flags = flagService_.Get()) flags->SetFlagToLoweredBy(FlagIds::CollectingQuest, this);
    Refresh();
}

void DailyQuestDisplayPanel::OnDestroy() {
    // With no sequence running this panel holds no flag, so there is nothing to lower.
    if (!collecting_) return;
    collecting_ = false;
    if (auto* flags = flagService_.Get()) flags->SetFlagToLoweredBy(FlagIds::CollectingQuest, this);
}

}  // namespace corvant::tessel::ui
