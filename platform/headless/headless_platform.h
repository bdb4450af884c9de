// The headless backend: no window, a fixed time step, a fake or real clock, preferences in memory
// unless a store is supplied, and a vibrator, share sheet and replay offer that only record what
// was asked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "platform/headless/memory_preferences.h"

namespace engine {
class Engine;
}  // namespace engine

namespace platform::headless {

class RecordingVibrator final : public engine::Vibrator {
  public:
    struct Call {
        std::vector<int64_t> pattern;  // one entry for a plain duration
        int repeat = -1;
        bool cancel = false;
    };
    bool HasVibrator() const override { return true; }
    void Vibrate(int64_t milliseconds) override {
        if (recording) calls.push_back({{milliseconds}, -1, false});
    }
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override {
        if (recording) calls.push_back({pattern, repeat, false});
    }
    void Cancel() override {
        if (recording) calls.push_back({{}, -1, true});
    }
    // Off for runs that nothing inspects (the command line's), whose record would only grow.
    bool recording = true;
    std::vector<Call> calls;
};

class RecordingShareSheet final : public engine::ShareSheet {
  public:
    bool Share(const std::string& text, const std::string& url) override {
        shared.push_back(text + (url.empty() ? "" : " " + url));
        return true;
    }
    std::vector<std::string> shared;
};

class HeadlessPlatform final : public engine::Platform {
  public:
    // Takes ownership of the store and clock when given; defaults are in memory and a fake clock.
    explicit HeadlessPlatform(std::unique_ptr<engine::PreferencesStore> store = nullptr,
                              std::unique_ptr<engine::LocalClock> clock = nullptr,
                              std::string dataFolder = {});

    const char* Name() const override { return "headless"; }
    engine::PreferencesStore& preferences() override { return *store_; }
    engine::Vibrator& vibrator() override { return vibrator_; }
    engine::ShareSheet& share() override { return share_; }
    engine::LocalClock& clock() override { return *clock_; }
    std::string DataFolder() const override { return dataFolder_; }
    bool OffersReplays() const override { return offersReplays; }
    bool SaveLastReplay() override {
        ++savedReplays;
        return offersReplays;
    }

    // Whether to offer replays as the browser does (a replay recorded there says so).
    bool offersReplays = false;
    int savedReplays = 0;
    RecordingVibrator& recordingVibrator() { return vibrator_; }
    RecordingShareSheet& recordingShare() { return share_; }

    // Runs `frames` frames of `dt` seconds each.
    static void Run(engine::Engine& engine, int frames, float dt = 1.f / 60.f);

  private:
    std::unique_ptr<engine::PreferencesStore> store_;
    std::unique_ptr<engine::LocalClock> clock_;
    std::string dataFolder_;
    RecordingVibrator vibrator_;
    RecordingShareSheet share_;
};

}  // namespace platform::headless
