#include "platform/web/console_sink.h"

#include <emscripten/console.h>

namespace platform::web {

ConsoleSink::ConsoleSink() {
    engine::Log::AddSink(this);
}

ConsoleSink::~ConsoleSink() {
    engine::Log::RemoveSink(this);
}

void ConsoleSink::Write(engine::LogLevel level, std::string_view text) {
    ++counts_[static_cast<std::size_t>(level)];
    line_.assign(text);  // the console needs a terminated text
    switch (level) {
        case engine::LogLevel::Info:
            emscripten_console_log(line_.c_str());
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
