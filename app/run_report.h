// RunReport: the JSON report of a headless run (tessel sim, tessel bot) and the few lines of
// summary a person reads. The commands set their own fields; the parts every run shares (log
// counts and lines, the matches played, the flags, the save) are filled in here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class CapturingSink;
class Engine;
}  // namespace engine

namespace tessel_app {

class MatchReport;

class RunReport {
  public:
    RunReport();
    ~RunReport();

    // Fields appear in the order they are first set.
    void Set(const std::string& key, const std::string& value);
    void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }
    void Set(const std::string& key, int64_t value);
    void Set(const std::string& key, uint64_t value);
    void Set(const std::string& key, double value);
    void Set(const std::string& key, bool value);
    void Set(const std::string& key, const std::vector<std::string>& values);
    void Set(const std::string& key, const std::vector<int64_t>& values);

    // "log": lines by level.
    void AddLogCounts(const engine::CapturingSink& log);
    // "matches", "flags" and "save" (the stored save document, parsed when it is JSON).
    void AddMatches(const MatchReport& matches, engine::Engine& engine);
    // "lines": every kept log line with its level, and "linesDropped" when some were not kept.
    void AddLogLines(const engine::CapturingSink& log);

    // The report, indented, with a final newline.
    std::string Json() const;
    // Each match, then what the save holds, then frames and problems logged. Needs "frames",
    // "log", "matches" and "save".
    std::string Summary() const;
    // Writes Json() to `path`; false when it could not.
    bool WriteTo(const std::string& path) const;

  private:
    struct Document;
    std::unique_ptr<Document> doc_;
};

}  // namespace tessel_app
