/*
 * Applies the daily quest's rules to progress kept in the save. A completed match passes its orbs
 * through OnMatchComplete to OnOrbsCollected, CheckQuestDay clears the progress on another date,
 * and CollectReward marks the prize as taken. Each changes the stored data before raising events,
 * so listeners see the new state.
 */
#include "game/quests/tessel_quest.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "framework/services/service_manager.h"
#include "game/metagame/tessel_metagame_service.h"

namespace corvant::tessel::quests {

using plinth::services::ServiceManager;

// The data must outlive the quest, which points to it; the settings are copied, so later changes
// to them have no effect here.
TesselQuest::TesselQuest(Data& data, const Config& configs) : data_(&data), configs_(configs) {
    StartListeners();
}

TesselQuest::~TesselQuest() {
    if (metagame::TesselMetagameService* meta = metagame_.Get())
        meta->MatchCompleted.Remove(matchToken_);
}

void TesselQuest::StartListeners() {
    metagame::TesselMetagameService* meta = ServiceManager::Get<metagame::TesselMetagameService>();
    if (!meta)
        throw engine::InvalidOperationError(
            "the daily quest needs the metagame service, which has not been created");
    metagame_ = meta;
    matchToken_ =
        meta->MatchCompleted.Add([this](metagame::TesselMatch& m) { OnMatchComplete(m); });
}

engine::TimeSpan TesselQuest::TimeToNextQuest() const {
    // At 21:30 on the stored day this gives 2.5 hours; it turns negative if the day has passed and
    // CheckQuestDay has not run yet.
    return QuestDay().AddDays(1) - plinth::timers::LocalNow();
}

float TesselQuest::ProgressPercent() const {
    // Casting before the division keeps the fraction: 30 of 100 gives 0.3, not 0.
    return static_cast<float>(data_->questOrbs) / static_cast<float>(configs_.RequiredOrbs);
}

int32_t TesselQuest::CollectedOrbs() const {
    return std::min(data_->questOrbs, configs_.RequiredOrbs);
}

void TesselQuest::OnMatchComplete(metagame::TesselMatch& match) {
    OnOrbsCollected(match.GetCollectedOrbs());
}

void TesselQuest::OnOrbsCollected(int32_t orbs) {
    // Orbs arriving after the target are ignored, so Completed is not raised again before a reset.
    // The match that crosses the target counts in full: 95 plus 12 is stored as 107.
    if (HasFinished()) return;
    data_->questOrbs += orbs;
    ProgressUpdated(*this);
    if (HasFinished()) Completed(*this);
}

void TesselQuest::CheckQuestDay() {
    engine::DateTime stored;
    // A stored date that makes no date (a damaged document) counts as another day.
    if (!data_->questDate.TryValue(stored) || stored != plinth::timers::LocalToday()) Reset();
}

void TesselQuest::Reset() {
    data_->questDate.SetValue(plinth::timers::LocalToday());
    data_->questOrbs = 0;
    data_->wasCollected = false;
    ResetByDay(*this);
    ProgressUpdated(*this);
}

void TesselQuest::CollectReward() {
    // Set first so that CanCollect is already false for the listeners; the save hooked to
    // ProgressUpdated also comes before Collected, which pays the prize.
    data_->wasCollected = true;
    ProgressUpdated(*this);
    Collected(*this);
}

}  // namespace corvant::tessel::quests
