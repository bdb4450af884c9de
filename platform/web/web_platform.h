// WebPlatform: the browser game's platform services. Progress lives in localStorage, the clock is
// the machine's, vibration goes to navigator.vibrate and sharing to the browser's share sheet
// (navigator.share) where the browser has one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "platform/web/local_storage_store.h"

namespace platform::web {

// navigator.vibrate. Patterns are the platform's: off, on, off, on ... in milliseconds, with
// `repeat` the index to play again from until Cancel (-1: once). Browsers refuse to vibrate
// before the player has touched the page; such calls are logged at info and dropped.
class NavigatorVibrator final : public engine::Vibrator {
  public:
    bool HasVibrator() const override;
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;
};

// navigator.share with the text and the address; false where the browser has no share sheet or
// refuses the data. The sheet is shown asynchronously; a player who closes it is not an error.
class NavigatorShareSheet final : public engine::ShareSheet {
  public:
    bool Share(const std::string& text, const std::string& url) override;
};

class WebPlatform final : public engine::Platform {
  public:
    const char* Name() const override { return "web"; }
    engine::PreferencesStore& preferences() override { return store_; }
    engine::Vibrator& vibrator() override { return vibrator_; }
    engine::ShareSheet& share() override { return share_; }
    engine::LocalClock& clock() override { return clock_; }
    // The browser has no folder for the player's files.
    std::string DataFolder() const override { return {}; }
    // The last match's replay, kept in the browser's storage, as a download.
    bool OffersReplays() const override { return true; }
    bool SaveLastReplay() override;

    LocalStorageStore& store() { return store_; }

  private:
    LocalStorageStore store_;
    NavigatorVibrator vibrator_;
    NavigatorShareSheet share_;
    engine::SystemClock clock_;
};

}  // namespace platform::web
