// The engine log: three levels, any number of sinks. Tests install a CapturingSink to read lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/format.h"

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };
const char* LogLevelName(LogLevel level);

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Keeps the lines in memory, the first `keptLines` of them (a run of days must not keep them
// all), and counts every line by level; installs itself for its lifetime.
class CapturingSink : public LogSink {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit CapturingSink(std::size_t keptLines = SIZE_MAX);
    ~CapturingSink() override;
    CapturingSink(const CapturingSink&) = delete;
    CapturingSink& operator=(const CapturingSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    const std::vector<Line>& lines() const { return lines_; }
    // Lines written but not kept.
    std::size_t dropped() const { return dropped_; }
    // Every line of a level written, kept or not.
    std::size_t Count(LogLevel level) const { return counts_[static_cast<int>(level)]; }
    // Kept lines of a level whose text contains `needle`.
    std::size_t CountContaining(LogLevel level, std::string_view needle) const;
    bool Contains(std::string_view needle) const;
    void Clear();

  private:
    std::size_t keptLines_;
    std::vector<Line> lines_;
    std::size_t counts_[3] = {};
    std::size_t dropped_ = 0;
};

// Writes "[warning] text" lines to stderr; stays quiet below `minimum`.
class StderrSink : public LogSink {
  public:
    explicit StderrSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void Write(LogLevel level, std::string_view text) override;
    void SetMinimum(LogLevel m) { minimum_ = m; }

  private:
    LogLevel minimum_;
};

// Installs a sink for its own lifetime.
class InstalledSink {
  public:
    explicit InstalledSink(LogSink& sink);
    ~InstalledSink();
    InstalledSink(const InstalledSink&) = delete;
    InstalledSink& operator=(const InstalledSink&) = delete;

  private:
    LogSink& sink_;
};

class Log {
  public:
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static void Write(LogLevel level, std::string_view text);
    static bool HasSinks();

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class A, class... Args>
    static void Info(std::string_view fmt, const A& a, const Args&... args) {
        Write(LogLevel::Info, Format(fmt, a, args...));
    }
    template <class A, class... Args>
    static void Warning(std::string_view fmt, const A& a, const Args&... args) {
        Write(LogLevel::Warning, Format(fmt, a, args...));
    }
    template <class A, class... Args>
    static void Error(std::string_view fmt, const A& a, const Args&... args) {
        Write(LogLevel::Error, Format(fmt, a, args...));
    }
};

}  // namespace engine
