// LocalAnalyticsClient: an analytics client of our own that sends nothing over the network. Each
// event becomes one JSON line, appended to `fileName` in the platform's data folder (one object
// per line: "event", the event's fields, and "time", the local time). Without a data folder, or
// when the file cannot be written (a warning says so once), the lines are only kept in memory.
// The file does not grow without bound: once it holds `rotateAtBytes`, it becomes
// "<fileName>.1" (replacing the one before) and a new file begins, so about twice that is kept.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include "framework/services/analytics/analytics_client.h"

namespace corvant::plinth::services::analytics {

class LocalAnalyticsClient : public AnalyticsClient {
  public:
    std::string fileName = "analytics.jsonl";
    // How many recent lines stay in memory for inspection.
    int32_t keepLines = 64;
    int32_t rotateAtBytes = 512 * 1024;

    const std::deque<std::string>& recentLines() const { return recent_; }
    // The file being appended to; empty when events stay in memory.
    const std::filesystem::path& filePath() const { return path_; }

    void Describe(engine::Fields& f) override;

  protected:
    void OnInitialize() override;
    void SendProgression(ProgressionStatus status, std::string_view progression,
                         std::optional<int32_t> score) override;
    void SendAdEvent(const AdEvent& event) override;

  private:
    void Append(std::string line);

    std::filesystem::path path_;
    std::deque<std::string> recent_;
};

}  // namespace corvant::plinth::services::analytics
