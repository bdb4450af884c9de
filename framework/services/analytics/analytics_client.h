// AnalyticsClient: the scene component through which the game reports to an analytics backend:
// progression events, ad events and named timers. The client that Initialize was last called on
// is the current one; code that reports (the ad controller, the game's analytics service) finds
// it through Current(). Timers run on unscaled time and can be paused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace corvant::plinth::services::analytics {

enum class ProgressionStatus : int32_t { Start = 0, Complete = 1, Fail = 2 };
enum class AdAction : int32_t { Clicked = 0, Show = 1, FailedShow = 2, RewardReceived = 3 };
enum class AdType : int32_t { Video = 0, RewardedVideo = 1, Interstitial = 2, Banner = 3 };
enum class AdError : int32_t { Unknown = 0, Offline = 1, NoFill = 2, InternalError = 3 };

const char* ToString(ProgressionStatus v);
const char* ToString(AdAction v);
const char* ToString(AdType v);
const char* ToString(AdError v);

class AnalyticsClient : public engine::Component {
  public:
    // Makes this the current client; a client reports nothing before it is initialized.
    void Initialize();
    bool initialized() const { return initialized_; }
    static AnalyticsClient* Current() { return current_.Get(); }

    void AddProgressionEvent(ProgressionStatus status, std::string_view progression,
                             std::optional<int32_t> score = std::nullopt);
    // An ad that failed, with the reason.
    void AddAdEvent(AdAction action, AdType type, std::string_view network,
                    std::string_view placement, AdError reason);
    // An ad that played, with how long it was watched (milliseconds).
    void AddAdEvent(AdAction action, AdType type, std::string_view network,
                    std::string_view placement, int64_t durationMs);

    // Starts (or restarts) the timer `key`.
    void StartTimer(std::string_view key);
    void PauseTimer(std::string_view key);
    void ResumeTimer(std::string_view key);
    // Ends the timer and gives the milliseconds it ran, pauses left out; 0 for an unknown key.
    int64_t StopTimer(std::string_view key);

    struct AdEvent {
        AdAction action;
        AdType type;
        std::string network;
        std::string placement;
        std::optional<AdError> reason;
        std::optional<int64_t> durationMs;
    };

  protected:
    virtual void OnInitialize() {}
    virtual void SendProgression(ProgressionStatus status, std::string_view progression,
                                 std::optional<int32_t> score) = 0;
    virtual void SendAdEvent(const AdEvent& event) = 0;

  private:
    struct Timer {
        std::string key;
        double started = 0;
        double accumulated = 0;
        bool paused = false;
    };
    Timer* FindTimer(std::string_view key);
    double Now() const;

    bool initialized_ = false;
    std::vector<Timer> timers_;
    static engine::Ref<AnalyticsClient> current_;
};

}  // namespace corvant::plinth::services::analytics
