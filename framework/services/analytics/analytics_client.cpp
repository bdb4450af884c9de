/*
 * Holds what analytics clients share: the current client, the check that events come after
 * initialization, and the named timers. Each Add method drops its event with a warning until
 * Initialize has run, then passes it to a Send method that the derived class supplies. Timers live
 * in a small vector searched by key, and a key has at most one timer. Ad reporting starts a timer
 * when a show is requested and stops it when the show ends.
 */
#include "framework/services/analytics/analytics_client.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::services::analytics {

engine::Ref<AnalyticsClient> AnalyticsClient::current_;

// LocalAnalyticsClient writes the names returned by these functions to its file, so changing one
// changes the recorded data. The return after the switch covers a value cast from outside the
// enumeration.
const char* ToString(ProgressionStatus v) {
    switch (v) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}
const char* ToString(AdAction v) {
    switch (v) {
        case AdAction::Clicked:
            return "clicked";
        case AdAction::Show:
            return "show";
        case AdAction::FailedShow:
            return "failed-show";
        case AdAction::RewardReceived:
            return "reward-received";
    }
    return "unknown";
}
const char* ToString(AdType v) {
    switch (v) {
        case AdType::Video:
            return "video";
        case AdType::RewardedVideo:
            return "rewarded-video";
        case AdType::Interstitial:
            return "interstitial";
        case AdType::Banner:
            return "banner";
    }
    return "unknown";
}
const char* ToString(AdError v) {
    switch (v) {
        case AdError::Unknown:
            return "unknown";
        case AdError::Offline:
            return "offline";
        case AdError::NoFill:
            return "no-fill";
        case AdError::InternalError:
            return "internal-error";
    }
    return "unknown";
}

void AnalyticsClient::Initialize() {
    if (!initialized_) {
        // Set before the hook runs, so events added from inside OnInitialize are accepted.
        initialized_ = true;
        OnInitialize();
    }
    // Outside the check: calling Initialize again on an earlier client makes it current without
    // running its hook twice.
    current_ = this;
}

void AnalyticsClient::AddProgressionEvent(ProgressionStatus status, std::string_view progression,
                                          std::optional<int32_t> score) {
    if (!initialized_) {
        engine::Log::Warning("Analytics: progression event '{0}' before the client was initialized",
                             progression);
        return;
    }
    SendProgression(status, progression, score);
}

void AnalyticsClient::AddAdEvent(AdAction action, AdType type, std::string_view network,
                                 std::string_view placement, AdError reason) {
    if (!initialized_) {
        engine::Log::Warning("Analytics: ad event for '{0}' before the client was initialized",
                             placement);
        return;
    }
    // A failure carries a reason and leaves the duration empty; the overload below does the
    // reverse. The type of the last argument picks between them.
    SendAdEvent({action, type, std::string(network), std::string(placement), reason, {}});
}

void AnalyticsClient::AddAdEvent(AdAction action, AdType type, std::string_view network,
                                 std::string_view placement, int64_t durationMs) {
    if (!initialized_) {
        engine::Log::Warning("Analytics: ad event for '{0}' before the client was initialized",
                             placement);
        return;
    }
    SendAdEvent({action, type, std::string(network), std::string(placement), {}, durationMs});
}

// Unscaled time keeps timers running at normal speed while the game is slowed or stopped through
// its time scale.
double AnalyticsClient::Now() const {
    return sceneObject().engine().time().unscaledTime;
}

// The pointer refers into `timers_`, so adding or erasing a timer may invalidate it.
AnalyticsClient::Timer* AnalyticsClient::FindTimer(std::string_view key) {
    auto it =
        std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.key == key; });
    return it == timers_.end() ? nullptr : &*it;
}

void AnalyticsClient::StartTimer(std::string_view key) {
    Timer* t = FindTimer(key);
    if (!t) t = &timers_.emplace_back(Timer{std::string(key)});
    t->started = Now();
    // A restart drops what the old run had gathered, paused or not.
    t->accumulated = 0;
    t->paused = false;
}

void AnalyticsClient::PauseTimer(std::string_view key) {
    Timer* t = FindTimer(key);
    // A second pause must not count again: `started` is unchanged, so the same stretch would be
    // added twice.
    if (!t || t->paused) return;
    t->accumulated += Now() - t->started;
    t->paused = true;
}

void AnalyticsClient::ResumeTimer(std::string_view key) {
    Timer* t = FindTimer(key);
    // Resuming a running timer is ignored, because resetting `started` would lose the stretch in
    // progress.
    if (!t || !t->paused) return;
    t->started = Now();
    t->paused = false;
}

int64_t AnalyticsClient::StopTimer(std::string_view key) {
    Timer* t = FindTimer(key);
    if (!t) return 0;
    // Finished stretches plus the one still running. Started at 10, paused at 12.5, resumed at 20
    // and stopped at 21 gives 2.5 + 1 = 3.5 seconds, returned as 3500.
    double seconds = t->accumulated + (t->paused ? 0 : Now() - t->started);
    // Erasing invalidates `t`, so the time is worked out first. The pointer difference is the
    // timer's index.
    timers_.erase(timers_.begin() + (t - timers_.data()));
    return static_cast<int64_t>(std::llround(seconds * 1000));
}

}  // namespace corvant::plinth::services::analytics
