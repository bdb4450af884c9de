/*
 * Passes each log line, synchronously and in registration order, to a process-wide list of sinks.
 * The list holds plain pointers and owns nothing, so a sink has to be removed before it dies;
 * InstalledSink and CapturingSink do this by registering in their constructor and unregistering in
 * their destructor.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// Built on first use, so a sink may register during static initialisation.
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::AddSink(LogSink* sink) {
    Sinks().push_back(sink);
}
void Log::RemoveSink(LogSink* sink) {
    auto& s = Sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}
bool Log::HasSinks() {
    return !Sinks().empty();
}
void Log::Write(LogLevel level, std::string_view text) {
    // A sink must not add or remove sinks from its Write, since that would invalidate this loop's
    // iterators.
    for (LogSink* s : Sinks()) s->Write(level, text);
}

InstalledSink::InstalledSink(LogSink& sink) : sink_(sink) {
    Log::AddSink(&sink_);
}
InstalledSink::~InstalledSink() {
    Log::RemoveSink(&sink_);
}

CapturingSink::CapturingSink(std::size_t keptLines) : keptLines_(keptLines) {
    Log::AddSink(this);
}
CapturingSink::~CapturingSink() {
    Log::RemoveSink(this);
}
void CapturingSink::Write(LogLevel level, std::string_view text) {
    // Counted even when the text is not kept: with keptLines_ 2, three writes leave a total of 3,
    // two lines and dropped_ 1.
    ++counts_[static_cast<int>(level)];
    if (lines_.size() < keptLines_)
        lines_.push_back({level, std::string(text)});
    else
        ++dropped_;
}
void CapturingSink::Clear() {
    lines_.clear();
    for (std::size_t& c : counts_) c = 0;
    dropped_ = 0;
}
// Searches kept lines only, so dropped ones never match.
std::size_t CapturingSink::CountContaining(LogLevel level, std::string_view needle) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.level == level && l.text.find(needle) != std::string::npos;
    }));
}
bool CapturingSink::Contains(std::string_view needle) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(needle) != std::string::npos; });
}

void StderrSink::Write(LogLevel level, std::string_view text) {
    if (level < minimum_) return;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
}

}  // namespace engine
