// QuestCollectResolver: pays the daily quest's prize into the balance when it is collected.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace corvant::tessel::metagame {
class TesselMetagameService;
}

namespace corvant::tessel::quests {

class TesselQuest;
class TesselQuestService;

class QuestCollectResolver {
  public:
    // Listens to the daily quest's Collected until destroyed.
    QuestCollectResolver(TesselQuestService& questSerice,
                         metagame::TesselMetagameService& metagameService);
    ~QuestCollectResolver();
    QuestCollectResolver(const QuestCollectResolver&) = delete;
    QuestCollectResolver& operator=(const QuestCollectResolver&) = delete;

    void OnQuestCollect(TesselQuest& quest);

  private:
    engine::Ref<TesselQuestService> questSerice_;
    engine::Ref<metagame::TesselMetagameService> metagameService_;
    engine::EventToken token_;
};

}  // namespace corvant::tessel::quests
