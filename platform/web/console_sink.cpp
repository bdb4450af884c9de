/*
 * Adds itself to the log when constructed and removes itself when destroyed; in between, each
 * message is counted and passed to the console call for its level.
 */
#include "platform/web/console_sink.h"

#include <emscripten/console.h>

namespace engine::web {

ConsoleSink::ConsoleSink() {
    Log::AddSink(this);
}

ConsoleSink::~ConsoleSink() {
    Log::RemoveSink(this);
}

void ConsoleSink::Write(LogLevel level, std::string_view text) {
    // The level is the array index, so a new level needs a larger counts_ too.
    ++counts_[static_cast<std::size_t>(level)];
    line_.assign(text);  // the console needs a terminated text
    switch (level) {
        case LogLevel::Info:
            emscripten_console_log(line_.c_str());
            break;
        case LogLevel::Warning:
            emscripten_console_warn(line_.c_str());
            break;
        case LogLevel::Error:
            emscripten_console_error(line_.c_str());
            break;
    }
}

}  // namespace engine::web
