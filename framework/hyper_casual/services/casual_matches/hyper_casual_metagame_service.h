// HyperCasualMetagameService<TSaveInfo, TMatch>: the one holder of the soft-currency balance and
// the high score, and the parent of the running match. It never writes the save itself: every
// change is announced through its events, and the game's save glue listens.
//
// Completing a match runs, in order: the match becomes LastMatch and CurrentMatch is cleared;
// MatchCompleted fires (the high-score mark is not set yet); a strictly higher score becomes the
// high score, marks the match and fires HighScoreUpdated; a payout of at least 1 is credited;
// MatchSettled fires with everything recorded (where the save glue makes it durable).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "framework/hyper_casual/services/casual_matches/i_hyper_casual_match.h"
#include "framework/hypercasual/services/save/i_hyper_casual_save_information.h"
#include "framework/hypercasual/services/save/i_hyper_casual_save_manager.h"
#include "framework/services/service.h"

namespace corvant::plinth::hyper_casual::services::casual_matches {

template <class TSaveInfo, class TMatch>
class HyperCasualMetagameService : public plinth::services::Service,
                                   public IHyperCasualMatchParent {
    static_assert(
        std::is_base_of_v<hypercasual::services::save::IHyperCasualSaveInformation, TSaveInfo>);
    static_assert(std::is_base_of_v<IHyperCasualMatch, TMatch>);

  public:
    using SaveManager = hypercasual::services::save::IHyperCasualSaveManager<TSaveInfo>;
    using MatchEvent = engine::Event<TMatch&>;
    using ScoreEvent = engine::Event<int32_t>;
    // (result: the balance after the change, delta: the signed change)
    using CurrencyEvent = engine::Event<int32_t, int32_t>;

    MatchEvent MatchStarted;
    MatchEvent MatchCompleted;
    MatchEvent MatchSettled;
    ScoreEvent HighScoreUpdated;
    CurrencyEvent CurrencyChanged;

    // Keeps the save manager and starts from its stored values; fires nothing.
    void Prepare(SaveManager& saveManager) {
        saveManager_ = &saveManager;
        InitializeFrom(saveManager.GetReadonlySaveData());
    }

    // A new match becomes the current one (a match still current is dropped unpaid).
    std::shared_ptr<TMatch> StartNewMatch() {
        std::shared_ptr<TMatch> match = BuildNewMatch();
        currentMatch_ = match;
        currentMatch_->Start(*this);
        MatchStarted(*currentMatch_);
        return match;
    }

    void OnCompleted(IHyperCasualMatch&) override {
        if (!currentMatch_) {
            // A second completion, or one after the match was replaced: nothing is running to
            // complete, so nothing is counted twice.
            engine::Log::Warning("A match completed while no match was running; ignored");
            return;
        }
        lastMatch_ = std::move(currentMatch_);
        currentMatch_ = nullptr;
        OnMatchCompleted();
        RegisterScore(lastMatch_->GetScore());
        const int32_t amount = lastMatch_->GetSoftCurrencyAmount();
        if (amount >= 1) GainCurrency(amount);
        MatchSettled(*lastMatch_);
    }

    virtual int32_t Currency() const { return currency_; }
    int32_t HighScore() const { return highScore_; }
    TMatch* CurrentMatch() const { return currentMatch_.get(); }
    TMatch* LastMatch() const { return lastMatch_.get(); }
    bool initialized() const { return initialized_; }

    // Adds `delta` (of either sign) and announces the new balance. The balance saturates at the
    // limits of 32 bits instead of wrapping round.
    void GainCurrency(int32_t delta) { Change(delta); }
    // Takes `amount` without checking the balance: callers check first.
    virtual void SpendCurrency(int32_t amount) { Change(-static_cast<int64_t>(amount)); }

  protected:
    void OnSpawned() override {}
    virtual void InitializeFrom(const TSaveInfo& saveInfo) {
        highScore_ = saveInfo.HighScore();
        currency_ = saveInfo.Currency();
        initialized_ = true;
    }
    virtual std::shared_ptr<TMatch> BuildNewMatch() = 0;

  private:
    void OnMatchCompleted() { MatchCompleted(*lastMatch_); }

    void RegisterScore(int32_t score) {
        if (score <= highScore_) return;
        highScore_ = score;
        lastMatch_->RegisterBeatHighScore();
        OnNewHighScore(score);
    }
    void OnNewHighScore(int32_t score) { HighScoreUpdated(score); }

    void Change(int64_t delta) {
        const int64_t wanted = static_cast<int64_t>(currency_) + delta;
        const int64_t lo = std::numeric_limits<int32_t>::min();
        const int64_t hi = std::numeric_limits<int32_t>::max();
        const int32_t before = currency_;
        currency_ = static_cast<int32_t>(wanted < lo ? lo : wanted > hi ? hi : wanted);
        CurrencyChanged(currency_, static_cast<int32_t>(static_cast<int64_t>(currency_) - before));
    }

    engine::Ref<SaveManager> saveManager_;
    bool initialized_ = false;
    std::shared_ptr<TMatch> currentMatch_;
    std::shared_ptr<TMatch> lastMatch_;
    int32_t highScore_ = 0;
    int32_t currency_ = 0;
};

}  // namespace corvant::plinth::hyper_casual::services::casual_matches
