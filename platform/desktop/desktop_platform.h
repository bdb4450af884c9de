// DesktopPlatform: the desktop game's platform services. Progress lives in the file preferences
// store of the player's data folder, the clock is the machine's, a desktop has no vibrator (calls
// are logged at info) and sharing puts the text on the clipboard.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace platform::desktop {

class NoVibrator final : public engine::Vibrator {
  public:
    bool HasVibrator() const override { return false; }
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;
};

// Shares by copying "text url" to the system clipboard (needs the video system, so the window).
class ClipboardShareSheet final : public engine::ShareSheet {
  public:
    bool Share(const std::string& text, const std::string& url) override;
};

class DesktopPlatform final : public engine::Platform {
  public:
    // Opens the preferences store in `dataFolder` (created when missing).
    explicit DesktopPlatform(std::filesystem::path dataFolder);

    const char* Name() const override { return "desktop"; }
    engine::PreferencesStore& preferences() override { return *store_; }
    engine::Vibrator& vibrator() override { return vibrator_; }
    engine::ShareSheet& share() override { return share_; }
    engine::LocalClock& clock() override { return clock_; }
    std::string DataFolder() const override { return dataFolder_.string(); }

  private:
    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::PreferencesStore> store_;
    NoVibrator vibrator_;
    ClipboardShareSheet share_;
    engine::SystemClock clock_;
};

}  // namespace platform::desktop
