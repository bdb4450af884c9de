/*
 * Sends each request past the on/off flag, then to the device, or to the log when there is none.
 * The flag belongs to the whole process and not to an engine, so it stays as set when the engine
 * changes. HasVibrator ignores the flag and answers for the device alone.
 */
#include "framework/utils/handhelds/vibration.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform.h"

namespace corvant::plinth::utils::handhelds {

namespace {
bool enabled = true;

// Null without a running engine or a platform, so callers must test it. It is looked up per call,
// so no pointer is kept past its platform.
engine::Vibrator* Device() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    engine::Platform* platform = engine::Engine::Current().platform();
    return platform ? &platform->vibrator() : nullptr;
}
}  // namespace

void Vibration::Vibrate(int64_t milliseconds) {
    if (!enabled) return;
    if (engine::Vibrator* v = Device())
        v->Vibrate(milliseconds);
    else
        engine::Log::Info("Vibration: no vibrator; asked to vibrate for {0} ms", milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (!enabled) return;
    if (engine::Vibrator* v = Device()) {
        v->Vibrate(pattern, repeat);
        return;
    }
    std::string text;
    // The text is empty only before the first item, so {100, 200} gives "100, 200".
    for (int64_t ms : pattern) text += (text.empty() ? "" : ", ") + std::to_string(ms);
    engine::Log::Info("Vibration: no vibrator; asked for the pattern [{0}] ms repeating from {1}",
                      text, repeat);
}

void Vibration::Cancel() {
    if (!enabled) return;
    if (engine::Vibrator* v = Device())
        v->Cancel();
    else
        engine::Log::Info("Vibration: no vibrator; asked to cancel");
}

bool Vibration::HasVibrator() {
    engine::Vibrator* v = Device();
    return v && v->HasVibrator();
}

void Vibration::SetEnabled(bool on) {
    // Cancel must come before the flag is cleared: it returns at once when off, which would leave
    // the vibration running.
    if (enabled && !on) Cancel();
    enabled = on;
}

bool Vibration::IsEnabled() {
    return enabled;
}

}  // namespace corvant::plinth::utils::handhelds
