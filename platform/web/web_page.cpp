/*
 * Drives the page's element with id "status" through two small JavaScript functions; without that
 * element, showing a text does nothing.
 */
#include "platform/web/web_page.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, tessel_show_status, (const char* text), {
    var t = UTF8ToString(text);
    var el = document.getElementById("status");
    if (el) { el.textContent = t; el.hidden = false; }
});
// The mark is set even when the page has no status element.
EM_JS(void, tessel_mark_started, (), {
    var el = document.getElementById("status");
    if (el) el.hidden = true;
    document.documentElement.dataset.tessel = "running";
});
// clang-format on

}  // namespace

namespace platform::web {

void ShowStatus(const std::string& text) { tessel_show_status(text.c_str()); }

void MarkStarted() { tessel_mark_started(); }

}  // namespace platform::web
