/*
 * Answers vibration requests with log lines only, shares text by way of the SDL clipboard, and
 * builds the preferences store over the data folder.
 */
#include "platform/desktop/desktop_platform.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "platform/desktop/file_preferences_store.h"

namespace platform::desktop {

void NoVibrator::Vibrate(int64_t milliseconds) {
    engine::Log::Info("Vibration of {0} ms asked for; this device has no vibrator", milliseconds);
}

void NoVibrator::Vibrate(const std::vector<int64_t>& pattern, int) {
    engine::Log::Info("Vibration pattern of {0} steps asked for; this device has no vibrator",
              pattern.size());
}

void NoVibrator::Cancel() {
    engine::Log::Info("Vibration cancel asked for; this device has no vibrator");
}

bool ClipboardShareSheet::Share(const std::string& text, const std::string& url) {
    const std::string shared = url.empty() ? text : (text.empty() ? url : text + " " + url);
    // SDL_WasInit is tested first, so the clipboard is not touched without video; the log below
    // then gives its own reason, since SDL_GetError speaks only for a failed SDL call.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(shared.c_str()) != 0) {
        engine::Log::Warning("Could not share through the clipboard: {0}",
                     SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetError() : "no window is open");
        return false;
    }
    engine::Log::Info("Copied to the clipboard: {0}", shared);
    return true;
}

// dataFolder_ is declared before store_, so the store is built from the member already filled, not
// from the moved-from parameter.
DesktopPlatform::DesktopPlatform(std::filesystem::path dataFolder)
    : dataFolder_(std::move(dataFolder)),
      store_(std::make_unique<FilePreferencesStore>(dataFolder_)) {}

}  // namespace platform::desktop
