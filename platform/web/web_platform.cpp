#include "platform/web/web_platform.h"

#include <emscripten/emscripten.h>

#include "engine/core/log.h"
#include "platform/web/web_replays.h"

namespace {

// clang-format off
EM_JS(int, tessel_can_vibrate, (), {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});
// Whether the page has had a tap or key press, without which browsers refuse to vibrate.
EM_JS(int, tessel_user_activated, (), {
    var a = navigator.userActivation;
    return !a || a.hasBeenActive ? 1 : 0;
});
// Plays `count` durations from `data` (off, on, off, on ...), then again from index `repeat`
// until cancelled when `repeat` >= 0. navigator.vibrate patterns start with a vibration instead.
EM_JS(void, tessel_vibrate, (const double* data, int count, int repeat), {
    var steps = [];
    for (var i = 0; i < count; ++i) steps.push(Math.max(0, HEAPF64[(data >> 3) + i]));
    if (Module.tesselVibrateTimer) clearTimeout(Module.tesselVibrateTimer);
    Module.tesselVibrateTimer = 0;
    var sum = function(list) { return list.reduce(function(a, b) { return a + b; }, 0); };
    // Off, on, off ... to on, off, on ...: a leading pause becomes a vibration of 0 ms.
    var web = function(offFirst) { return offFirst[0] > 0 ? [0].concat(offFirst) : offFirst.slice(1); };
    navigator.vibrate(web(steps));
    if (repeat < 0) return;
    var tail = steps.slice(repeat);
    // From an odd index the repeated part starts with a vibration.
    var webTail = repeat % 2 === 1 ? tail : web(tail);
    if (sum(tail) <= 0) return;
    var again = function() {
        navigator.vibrate(webTail);
        Module.tesselVibrateTimer = setTimeout(again, sum(tail));
    };
    Module.tesselVibrateTimer = setTimeout(again, sum(steps));
});
EM_JS(void, tessel_vibrate_cancel, (), {
    if (Module.tesselVibrateTimer) clearTimeout(Module.tesselVibrateTimer);
    Module.tesselVibrateTimer = 0;
    navigator.vibrate(0);
});
// The share sheet where the browser has one, else the text and link go to the clipboard.
EM_JS(int, tessel_share, (const char* text, const char* url), {
    var data = {};
    var t = UTF8ToString(text), u = UTF8ToString(url);
    if (t) data.text = t;
    if (u) data.url = u;
    var copy = function() {
        if (!navigator.clipboard || typeof navigator.clipboard.writeText !== "function") return 0;
        navigator.clipboard.writeText([t, u].filter(function(s) { return s; }).join(" "))
            .catch(function(e) { console.warn("Copying to the clipboard failed: " + e); });
        console.log("Copied to the clipboard: " + [t, u].filter(function(s) { return s; }).join(" "));
        return 1;
    };
    try {
        if (typeof navigator.share !== "function" ||
            (typeof navigator.canShare === "function" && !navigator.canShare(data)))
            return copy();
        navigator.share(data).catch(function(e) {
            if (e && e.name !== "AbortError") console.warn("Share failed: " + e);
        });
        return 1;
    } catch (e) {
        return copy();
    }
});
// clang-format on

}  // namespace

namespace platform::web {

bool NavigatorVibrator::HasVibrator() const {
    return tessel_can_vibrate() != 0;
}

void NavigatorVibrator::Vibrate(int64_t milliseconds) {
    Vibrate(std::vector<int64_t>{0, milliseconds}, -1);
}

void NavigatorVibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (!HasVibrator()) {
        engine::Log::Info("Vibrate: this browser has no vibration");
        return;
    }
    if (!tessel_user_activated()) {
        engine::Log::Info("Vibrate: dropped, the player has not touched the page yet");
        return;
    }
    if (repeat < -1 || repeat >= static_cast<int>(pattern.size())) {
        engine::Log::Warning("Vibrate: repeat index {0} is outside the pattern of {1} steps; played once",
                     repeat, pattern.size());
        repeat = -1;
    }
    std::vector<double> steps(pattern.begin(), pattern.end());
    tessel_vibrate(steps.data(), static_cast<int>(steps.size()), repeat);
}

void NavigatorVibrator::Cancel() {
    if (HasVibrator()) tessel_vibrate_cancel();
}

bool WebPlatform::SaveLastReplay() {
    return DownloadLastReplay();
}

bool NavigatorShareSheet::Share(const std::string& text, const std::string& url) {
    return tessel_share(text.c_str(), url.c_str()) != 0;
}

}  // namespace platform::web
