/*
 * Connects the daily quest's Collected event to the balance of the metagame service for as long as
 * the resolver lives. The quest service must have run Prepare before the constructor, which
 * otherwise finds no daily quest and throws.
 */
#include "game/quests/quest_collect_resolver.h"

#include "engine/core/errors.h"
#include "game/metagame/tessel_metagame_service.h"
#include "game/quests/tessel_quest_service.h"

namespace corvant::tessel::quests {

QuestCollectResolver::QuestCollectResolver(TesselQuestService& questSerice,
                                           metagame::TesselMetagameService& metagameService)
    : questSerice_(&questSerice), metagameService_(&metagameService) {
    TesselQuest* quest = questSerice.DailyQuest();
    if (!quest)
        throw engine::InvalidOperationError(
            "QuestCollectResolver needs a prepared quest service with a daily quest");
    token_ = quest->Collected.Add([this](TesselQuest& q) { OnQuestCollect(q); });
}

// The service or its quest may already be gone here, and then there is no listener left to remove.
QuestCollectResolver::~QuestCollectResolver() {
    if (TesselQuestService* service = questSerice_.Get())
        if (TesselQuest* quest = service->DailyQuest()) quest->Collected.Remove(token_);
}

void QuestCollectResolver::OnQuestCollect(TesselQuest& quest) {
    if (metagame::TesselMetagameService* meta = metagameService_.Get())
        meta->GainCurrency(quest.Prize());
}

}  // namespace corvant::tessel::quests
