#include "framework/utils/handhelds/haptic_feedback_trigger.h"

#include "engine/assets/fields.h"
#include "engine/core/time.h"
#include "framework/utils/handhelds/vibration.h"

namespace corvant::plinth::utils::handhelds {

namespace {
// Seconds to whole milliseconds, truncated toward zero.
int64_t ToMilliseconds(float seconds) {
    // A fraction of a millisecond is dropped: 0.0125 s becomes 12, and anything under 0.001 s
    // becomes 0.
    return static_cast<int64_t>(seconds * 1000.f);
}
}  // namespace

void HapticFeedbackTrigger::Describe(engine::Fields& f) {
    f.Enum("mode", mode, {{"Duration", 0}, {"Pattern", 1}});
    f("duration", duration);
    f("pattern", pattern);
    f("repeats", repeats);
    f("runAtStart", runAtStart);
    if (f.Enter("minInterval", false)) {
        f.Visit(minInterval);
        if (f.loading() && minInterval < 0) f.Fail("expected 0 or more seconds");
        f.Leave();
    }
}

void HapticFeedbackTrigger::Start() {
    if (runAtStart) Run();
}

void HapticFeedbackTrigger::Run() {
    const float now = engine::Time::time();
    if (ran_ && now - lastRun_ < minInterval) return;
    ran_ = true;
    lastRun_ = now;
    if (mode == Mode::Duration) {
        Vibration::Vibrate(ToMilliseconds(duration));
        return;
    }
    // One buffer for every trigger on this thread: the device copies what it keeps, and
    // triggers, made anew with each room, then allocate nothing when they run.
    thread_local std::vector<int64_t> ms;
    ms.clear();
    for (float s : pattern) ms.push_back(ToMilliseconds(s));
    Vibration::Vibrate(ms, repeats);
}

}  // namespace corvant::plinth::utils::handhelds
