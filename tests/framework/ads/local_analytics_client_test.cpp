// The local analytics client: one JSON line per event, appended to a file in the data folder.
#include "framework/services/analytics/local_analytics_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace {

using namespace corvant::plinth::services::analytics;

// Parses the file line by line. A file that can't be opened gives an empty list, while a blank or
// cut-off line makes the parser throw and so fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(LocalAnalyticsClientTest, EventsAreAppendedAsJsonLinesAcrossRuns) {
    const test_support::TempDir tmp;
    const std::filesystem::path& folder = tmp.path();
    // Each pass has its own engine and client but shares the folder, so the second run finds the
    // first run's file and must add to it. Both are destroyed before the file is read.
    for (int run = 0; run < 2; ++run) {
        engine::Engine engine;
        platform::headless::HeadlessPlatform platform(nullptr, nullptr, folder.string());
        engine.SetPlatform(&platform);
        auto* client = engine.CreateObject("Analytics")->AddComponent<LocalAnalyticsClient>();
        client->Initialize();
        EXPECT_EQ(AnalyticsClient::Current(), client);
        client->AddProgressionEvent(ProgressionStatus::Start, "match");
        client->AddProgressionEvent(ProgressionStatus::Complete, "match", 42);
    }
    auto lines = ReadLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "progression");
    EXPECT_EQ(lines[0]["status"], "start");
    EXPECT_EQ(lines[0]["progression"], "match");
    // An event sent without a score leaves the key out instead of writing a zero.
    EXPECT_FALSE(lines[0].contains("score"));
    EXPECT_EQ(lines[3]["status"], "complete");
    EXPECT_EQ(lines[3]["score"], 42);
    EXPECT_TRUE(lines[3]["time"].is_string());
}

TEST(LocalAnalyticsClientTest, TheLogRotatesSoItKeepsAboutTwiceTheRotationSize) {
    const test_support::TempDir tmp;
    const std::filesystem::path& folder = tmp.path();
    engine::Engine engine;
    platform::headless::HeadlessPlatform platform(nullptr, nullptr, folder.string());
    engine.SetPlatform(&platform);
    auto* client = engine.CreateObject("Analytics")->AddComponent<LocalAnalyticsClient>();
    client->rotateAtBytes = 1000;
    client->Initialize();
    // Enough events for many rotations, since 200 lines of this kind take well over ten times the
    // limit. What is left must still fit in two files.
    for (int i = 0; i < 200; ++i) client->AddProgressionEvent(ProgressionStatus::Start, "match");
    const auto file = folder / "analytics.jsonl", older = folder / "analytics.jsonl.1";
    EXPECT_LT(std::filesystem::file_size(file), 1200u);
    // The older file has reached the limit but passed it by less than 200 bytes, so rotation
    // happens at the first line end past 1000 bytes. A missing file makes file_size throw.
    EXPECT_GE(std::filesystem::file_size(older), 1000u);
    EXPECT_LT(std::filesystem::file_size(older), 1200u);
    EXPECT_EQ(ReadLines(file).back()["status"], "start");  // whole lines on both sides
    EXPECT_EQ(ReadLines(older).front()["status"], "start");
}

TEST(LocalAnalyticsClientTest, WithoutADataFolderEventsStayInMemoryAndTimersSkipPauses) {
    engine::CapturingSink log;
    engine::Engine engine;
    // No platform is set on this engine, which leaves the client without a data folder.
    auto* client = engine.CreateObject("Analytics")->AddComponent<LocalAnalyticsClient>();
    client->AddProgressionEvent(ProgressionStatus::Start, "match");  // not initialized yet
    EXPECT_TRUE(client->recentLines().empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "before the client was initialized"),
              1u);

    client->Initialize();
    EXPECT_TRUE(client->filePath().empty());
    client->AddAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "net", "video",
                       AdError::Unknown);
    // Just the ad event is there: the one sent before Initialize was dropped with a warning, not
    // queued for later.
    ASSERT_EQ(client->recentLines().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(client->recentLines()[0])["action"], "failed-show");

    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.f / 60);
    };
    client->StartTimer("video");
    frames(60);
    client->PauseTimer("video");
    client->PauseTimer("video");  // twice changes nothing
    frames(30);
    client->ResumeTimer("video");
    frames(30);
    // 60 + 30 running frames at 1/60 s make 1500 ms; counting the 30 paused frames would give
    // 2000. The tolerance of 20 ms allows for about one frame.
    EXPECT_NEAR(static_cast<double>(client->StopTimer("video")), 1500, 20);
    EXPECT_EQ(client->StopTimer("video"), 0);  // stopped already
}

}  // namespace
