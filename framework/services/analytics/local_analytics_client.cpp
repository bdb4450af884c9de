/*
 * Turns each event into a line struct, serializes it to JSON and hands it to Append, which writes
 * the file and keeps a short history in memory. OnInitialize chooses the path once. An empty
 * `path_` means memory only, whether there was no data folder or a write failed, and Append relies
 * on that. The values read in Describe limit the file's size and the history's length.
 */
#include "framework/services/analytics/local_analytics_client.h"

#include <fstream>

#include "engine/assets/fields.h"
#include "engine/assets/json_io.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform.h"

namespace corvant::plinth::services::analytics {

namespace {
// Without a platform the result is empty, and the line still carries a "time" member.
std::string LocalTimeNow(engine::Engine& engine) {
    if (engine::Platform* platform = engine.platform()) return platform->clock().Now().ToIso();
    return {};
}

// One line of the event file each; optional members are written only when present.
struct ProgressionLine {
    std::string event = "progression", status, progression, time;
    std::optional<int32_t> score;
    void Describe(engine::Fields& f) {
        f("event", event);
        f("status", status);
        f("progression", progression);
        // Tests presence, not value, so a score of 0 is written.
        if (score) f("score", *score);
        f("time", time);
    }
};
struct AdLine {
    std::string event = "ad", action, type, network, placement, reason, time;
    std::optional<int64_t> durationMs;
    void Describe(engine::Fields& f) {
        f("event", event);
        f("action", action);
        f("type", type);
        f("network", network);
        f("placement", placement);
        // Empty means that the event had no reason. ToString never returns an empty string, so
        // even AdError::Unknown is written, as "unknown".
        if (!reason.empty()) f("reason", reason);
        if (durationMs) f("durationMs", *durationMs);
        f("time", time);
    }
};
}  // namespace

void LocalAnalyticsClient::Describe(engine::Fields& f) {
    if (f.Enter("fileName", false)) {
        f.Visit(fileName);
        // The name is joined to the data folder, so separators and the two dot names are refused
        // to keep the file directly inside it.
        if (f.loading() &&
            (fileName.empty() || fileName.find('/') != std::string::npos ||
             fileName.find('\\') != std::string::npos || fileName == ".." || fileName == "."))
            f.Fail("expected a plain file name");
        f.Leave();
    }
    if (f.Enter("rotateAtBytes", false)) {
        f.Visit(rotateAtBytes);
        // A limit of 0 would move even an empty file aside, and a negative one would turn into a
        // huge number when Append casts it to unsigned, so the file would never rotate.
        if (f.loading() && rotateAtBytes < 1) f.Fail("expected 1 or more");
        f.Leave();
    }
    if (f.Enter("keepLines", false)) {
        f.Visit(keepLines);
        // A negative count would likewise become huge when cast, and the history would never be
        // trimmed.
        if (f.loading() && keepLines < 0) f.Fail("expected 0 or more");
        f.Leave();
    }
}

void LocalAnalyticsClient::OnInitialize() {
    engine::Platform* platform = sceneObject().engine().platform();
    std::string folder = platform ? platform->DataFolder() : std::string();
    if (folder.empty()) {
        engine::Log::Info("Analytics: no data folder; events are kept in memory only");
        return;
    }
    // Fixed here: changing `fileName` after initialization does not move the output.
    path_ = std::filesystem::path(folder) / fileName;
    engine::Log::Info("Analytics: appending events to {0}", path_.string());
}

void LocalAnalyticsClient::SendProgression(ProgressionStatus status, std::string_view progression,
                                           std::optional<int32_t> score) {
    ProgressionLine line;
    line.status = ToString(status);
    line.progression = progression;
    line.score = score;
    line.time = LocalTimeNow(sceneObject().engine());
    Append(engine::WriteJson(line));
}

void LocalAnalyticsClient::SendAdEvent(const AdEvent& event) {
    AdLine line;
    line.action = ToString(event.action);
    line.type = ToString(event.type);
    line.network = event.network;
    line.placement = event.placement;
    if (event.reason) line.reason = ToString(*event.reason);
    line.durationMs = event.durationMs;
    line.time = LocalTimeNow(sceneObject().engine());
    Append(engine::WriteJson(line));
}

void LocalAnalyticsClient::Append(std::string line) {
    if (!path_.empty()) {
        // The error_code overloads report failure without throwing. A folder that cannot be
        // created shows up as a failed stream below.
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        // For a missing file file_size returns the largest value and sets `ec`, so the `!ec` test
        // keeps the first write from rotating. The size is checked before writing: with the
        // default limit of 524288, a file of 524287 bytes still takes one more whole line and is
        // rotated at the next event.
        if (std::filesystem::file_size(path_, ec) >= static_cast<uintmax_t>(rotateAtBytes) && !ec)
            std::filesystem::rename(path_, path_.string() + ".1", ec);
        std::ofstream out(path_, std::ios::app | std::ios::binary);
        out << line << '\n';
        // Flushed before the test, because a write error may surface only when the buffer reaches
        // the file.
        out.flush();
        if (!out) {
            engine::Log::Warning("Analytics: cannot write {0}; events are kept in memory only",
                                 path_.string());
            // Later events skip the file altogether, so the warning is not repeated.
            path_.clear();
        }
    }
    // Moved only after the file has had its copy. With `keepLines` at 0 the line is added and
    // removed again at once.
    recent_.push_back(std::move(line));
    while (recent_.size() > static_cast<std::size_t>(keepLines)) recent_.pop_front();
}

}  // namespace corvant::plinth::services::analytics
