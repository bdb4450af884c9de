/*
 * Forwards engine log lines to the browser's console for as long as the object lives, choosing the
 * console call by level; whether info lines are shown is read once, at construction.
 */
#include "platform/web/console_sink.h"

#include <emscripten/console.h>
#include <emscripten/emscripten.h>

namespace {
// clang-format off
EM_JS(int, tessel_log_debug_requested, (), {
    return new URLSearchParams(location.search).has("debug") ? 1 : 0;
});
// clang-format on
}  // namespace

namespace platform::web {

ConsoleSink::ConsoleSink() : showInfo_(tessel_log_debug_requested() != 0) {
    engine::Log::AddSink(this);
}

ConsoleSink::~ConsoleSink() {
    engine::Log::RemoveSink(this);
}

void ConsoleSink::Write(engine::LogLevel level, std::string_view text) {
    // Counted before the switch, so an info line that is not shown still adds to its level's
    // count.
    ++counts_[static_cast<std::size_t>(level)];
    line_.assign(text);  // the console needs a terminated text
    switch (level) {
        case engine::LogLevel::Info:
            if (showInfo_) emscripten_console_log(line_.c_str());
            break;
        case engine::LogLevel::Warning:
            emscripten_console_warn(line_.c_str());
            break;
        case engine::LogLevel::Error:
            emscripten_console_error(line_.c_str());
            break;
    }
}

}  // namespace platform::web
