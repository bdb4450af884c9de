/*
 * Gathers the results of a run in one ordered JSON object and turns it into indented text, a file
 * or a short plain-text account. The Set overloads and the Add methods write into that shared
 * object; Json, WriteTo and Summary only read it. Setting a key again replaces its value but keeps
 * its place.
 */
#include "app/run_report.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/match_report.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace tessel_app {

struct RunReport::Document {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
};

RunReport::RunReport() : doc_(std::make_unique<Document>()) {}
// Defined here, where Document is complete, because unique_ptr has to see the whole type to delete
// it.
RunReport::~RunReport() = default;

void RunReport::Set(const std::string& key, const std::string& value) {
    doc_->json[key] = value;
}
void RunReport::Set(const std::string& key, int64_t value) {
    doc_->json[key] = value;
}
void RunReport::Set(const std::string& key, uint64_t value) {
    doc_->json[key] = value;
}
void RunReport::Set(const std::string& key, double value) {
    doc_->json[key] = value;
}
// A string literal would convert to bool ahead of std::string; the header's const char* overload
// keeps Set("a", "b") from storing true.
void RunReport::Set(const std::string& key, bool value) {
    doc_->json[key] = value;
}
void RunReport::Set(const std::string& key, const std::vector<std::string>& values) {
    doc_->json[key] = values;
}
void RunReport::Set(const std::string& key, const std::vector<int64_t>& values) {
    doc_->json[key] = values;
}

void RunReport::AddLogCounts(const engine::CapturingSink& log) {
    doc_->json["log"] = {{"info", log.Count(engine::LogLevel::Info)},
                         {"warning", log.Count(engine::LogLevel::Warning)},
                         {"error", log.Count(engine::LogLevel::Error)}};
}

void RunReport::AddMatches(const MatchReport& matchReport, engine::Engine& engine) {
    auto& report = doc_->json;
    // This reference holds only until another key is added, since ordered_json keeps its members
    // in a vector that may move them as it grows. The loop therefore ends before "flags" goes in.
    auto& matches = report["matches"] = nlohmann::ordered_json::array();
    for (const MatchRecord& m : matchReport.matches())
        matches.push_back({{"completed", m.completed},
                           {"score", m.score},
                           {"pieces", m.pieces},
                           {"superPieces", m.superPieces},
                           {"roomsPassed", m.roomsPassed},
                           {"causeOfDeath", m.causeOfDeath},
                           {"newHighScore", m.newHighScore}});
    report["flags"] = MatchReport::RaisedFlags();
    const std::string save = MatchReport::SaveDocument(engine);
    if (save.empty()) {
        report["save"] = nullptr;
    } else {
        // With exceptions off, text that is not JSON parses to a discarded value; the raw text is
        // then stored as a string instead.
        auto parsed = nlohmann::ordered_json::parse(save, nullptr, false);
        report["save"] = parsed.is_discarded() ? nlohmann::ordered_json(save) : parsed;
    }
}

void RunReport::AddLogLines(const engine::CapturingSink& log) {
    auto& lines = doc_->json["lines"] = nlohmann::ordered_json::array();
    for (const auto& l : log.lines())
        lines.push_back({{"level", engine::LogLevelName(l.level)}, {"text", l.text}});
    if (log.dropped()) doc_->json["linesDropped"] = log.dropped();
}

std::string RunReport::Json() const {
    return doc_->json.dump(2) + "\n";
}

bool RunReport::WriteTo(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Json();
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested next. A failed open shows there too.
    out.close();
    return static_cast<bool>(out);
}

std::string RunReport::Summary() const {
    const auto& report = doc_->json;
    std::string out;
    int n = 0;
    // A running match with score 120, 8 pieces, 1 super piece and 2 rooms gives "Match 1: 120m, 8
    // pieces, 1 super pieces, 2 rooms passed, still playing".
    for (const auto& m : report["matches"]) {
        out += engine::Format("Match {0}: {1}m, {2} pieces, {3} super pieces, {4} rooms passed",
                              ++n, m["score"].get<int>(), m["pieces"].get<int>(),
                              m["superPieces"].get<int>(), m["roomsPassed"].get<int>());
        if (m["completed"].get<bool>())
            out += ", " + m["causeOfDeath"].get<std::string>();
        else
            out += ", still playing";
        if (m["newHighScore"].get<bool>()) out += " (new best)";
        out += "\n";
    }
    if (n == 0) out += "No match was played.\n";
    const auto& save = report["save"];
    // A null save, or one kept as raw text, gets no line; a missing HighScore or Coins counts as
    // 0.
    if (save.is_object())
        out += engine::Format("Best {0}m, {1} coins, daily quest {2} pieces\n",
                              save.value("HighScore", 0), save.value("Coins", 0),
                              save["QuestData"]["dailyQuest"].value("questOrbs", 0));
    out += engine::Format("{0} frames, {1} warnings, {2} errors\n", report["frames"].get<int64_t>(),
                          report["log"]["warning"].get<std::size_t>(),
                          report["log"]["error"].get<std::size_t>());
    return out;
}

}  // namespace tessel_app
