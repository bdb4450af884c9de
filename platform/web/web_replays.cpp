/*
 * Passes replay JSON between the game and the browser's storage. KeepReplay sets
 * window.tesselLastReplay before it touches localStorage, so a download, which reads the window's
 * copy, works even when storage fails. localStorage holds numbered replays, an index of their
 * numbers from oldest to newest, and a separate best. TakePendingReplay goes the other way, out of
 * sessionStorage.
 */
#include "platform/web/web_replays.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// clang-format off
EM_JS(void, tessel_keep_replay, (const char* text, double score), {
    var json = UTF8ToString(text);
    window.tesselLastReplay = json;
    try {
        var index = JSON.parse(localStorage.getItem("tessel.replays") || "[]");
        // Worked out before put can drop anything: [7, 8, 9] gives 10, even if making room empties
        // the index.
        var next = index.length ? index[index.length - 1] + 1 : 1;
        var put = function(key, value) {
            // Each failed write drops the oldest indexed replay and tries again, until none is
            // left to drop.
            for (;;) {
                try { localStorage.setItem(key, value); return true; }
                catch (e) {
                    if (!index.length) { console.warn("tessel: no room to keep the replay: " + e); return false; }
                    localStorage.removeItem("tessel.replay." + index.shift());
                }
            }
        };
        if (put("tessel.replay." + next, json)) index.push(next);
        while (index.length > 20) localStorage.removeItem("tessel.replay." + index.shift());
        localStorage.setItem("tessel.replays", JSON.stringify(index));
        var best = Number(localStorage.getItem("tessel.replay.bestScore"));
        // A missing best score reads as 0, so a first score of 0 makes no best.
        if (!(score <= best) && put("tessel.replay.best", json))
            localStorage.setItem("tessel.replay.bestScore", String(score));
    } catch (e) {
        console.warn("tessel: the replay was not kept: " + e);
    }
});
EM_JS(int, tessel_download_last_replay, (), {
    if (!window.tesselLastReplay) return 0;
    var a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([window.tesselLastReplay], { type: "application/json" }));
    a.download = "tessel-" + new Date().toISOString().replace(/[:.]/g, "-") + ".replay.json";
    a.click();
    setTimeout(function() { URL.revokeObjectURL(a.href); }, 1000);
    return 1;
});
EM_JS(char*, tessel_take_pending_replay, (), {
    var text = null;
    try {
        text = sessionStorage.getItem("tessel.replay.play");
        sessionStorage.removeItem("tessel.replay.play");
    } catch (e) {}
    if (!text) return 0;
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});
// The text must be valid JSON, since JSON.parse throws on anything else.
EM_JS(void, tessel_publish_replay_status, (const char* text), {
    window.tesselReplay = JSON.parse(UTF8ToString(text));
});
// clang-format on

}  // namespace

namespace platform::web {

void KeepReplay(const std::string& json, double score) {
    tessel_keep_replay(json.c_str(), score);
}

bool DownloadLastReplay() {
    return tessel_download_last_replay() != 0;
}

std::string TakePendingReplay() {
    char* text = tessel_take_pending_replay();
    if (!text) return {};
    std::string out(text);
    // The block came from _malloc in the JavaScript; the string holds its own copy.
    free(text);
    return out;
}

void PublishReplayStatus(const std::string& json) {
    tessel_publish_replay_status(json.c_str());
}

}  // namespace platform::web
