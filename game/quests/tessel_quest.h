// TesselQuest: the daily quest's rules over its stored progress. Pieces of every completed match
// count towards the target; once it is reached the prize can be collected, once per local day.
// At the first check after local midnight (or on any other date, also an earlier one) the
// progress starts again from zero, and an uncollected prize is lost.
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/fields.h"
#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "framework/timers/local_clock.h"
#include "framework/timers/serializable_date_time.h"

namespace corvant::tessel::metagame {
class TesselMatch;
class TesselMetagameService;
}  // namespace corvant::tessel::metagame

namespace corvant::tessel::quests {

class TesselQuest {
  public:
    // Stored in the save document.
    struct Data {
        // The local day the progress belongs to, always that day's midnight.
        plinth::timers::SerializableDateTime questDate{plinth::timers::LocalToday()};
        int32_t questOrbs = 0;
        bool wasCollected = false;

        void Describe(engine::Fields& f) {
            f("questDate", questDate);
            f.NonNegative("questOrbs", questOrbs);
            f("wasCollected", wasCollected);
        }
    };
    // Designer settings.
    struct Config {
        int32_t RequiredOrbs = 100;
        int32_t Prize = 25;
        std::string Description;

        void Describe(engine::Fields& f) {
            f("RequiredOrbs", RequiredOrbs);
            f("Prize", Prize);
            f("Description", Description);
        }
    };
    using QuestFunction = engine::Event<TesselQuest&>;

    QuestFunction ResetByDay;
    QuestFunction ProgressUpdated;
    QuestFunction Completed;
    QuestFunction Collected;

    // Keeps the live stored progress (not a copy) and listens to match completions.
    TesselQuest(Data& data, const Config& configs);
    ~TesselQuest();
    TesselQuest(const TesselQuest&) = delete;
    TesselQuest& operator=(const TesselQuest&) = delete;

    // The stored day; a stored date that is no date at all is an OutOfRangeError.
    engine::DateTime QuestDay() const { return data_->questDate.Value(); }
    void SetQuestDay(engine::DateTime day) { data_->questDate.SetValue(day); }
    // Until the day after QuestDay begins.
    engine::TimeSpan TimeToNextQuest() const;
    bool HasFinished() const { return data_->questOrbs >= configs_.RequiredOrbs; }
    bool CanCollect() const { return HasFinished() && !data_->wasCollected; }
    // Not clamped: 107 of 100 is 1.07.
    float ProgressPercent() const;
    int32_t CollectedOrbs() const;
    int32_t RequiredOrbs() const { return configs_.RequiredOrbs; }
    int32_t Prize() const { return configs_.Prize; }
    const std::string& Description() const { return configs_.Description; }
    bool WasCollected() const { return data_->wasCollected; }
    void SetWasCollected(bool v) { data_->wasCollected = v; }
    const Data& data() const { return *data_; }

    void OnMatchComplete(metagame::TesselMatch& match);
    void OnOrbsCollected(int32_t orbs);
    // Resets when today is not the stored day.
    void CheckQuestDay();
    void Reset();
    // Callers check CanCollect first.
    void CollectReward();

  private:
    void StartListeners();

    Data* data_;
    Config configs_;
    engine::Ref<metagame::TesselMetagameService> metagame_;
    engine::EventToken matchToken_;
};

}  // namespace corvant::tessel::quests
