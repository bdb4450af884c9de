// Vibration: the device's vibrator, reached through the running engine's platform. Durations
// and patterns are in milliseconds and passed on unchanged. Without a platform (tests, tools)
// the requests are written to the log at info level. The player's setting switches it off:
// while off, every request does nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace corvant::plinth::utils::handhelds {

class Vibration {
  public:
    static void Vibrate(int64_t milliseconds);
    // `repeat` is the index in `pattern` to repeat from, or -1 for no repeat.
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator();
    // On at start. Switching off stops a vibration under way.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
};

}  // namespace corvant::plinth::utils::handhelds
