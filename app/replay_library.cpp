/*
 * Stores match replays in one folder under rising numbers and copies the newest over the best one
 * when its score is higher. Save drives the work: it derives the next number from the files found
 * on disk, writes through a temporary file, prunes the oldest and then compares scores. The folder
 * itself is the record of what is kept, so there is no index to fall out of step; the best score
 * alone is cached in memory.
 */
#include "app/replay_library.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/replay/replay.h"
#if TESSEL_HAS_DESKTOP
#include "platform/desktop/file_data_folder.h"
#endif

namespace tessel_app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSuffix = ".replay.json";

// The numbered replays, oldest first.
std::vector<std::pair<long long, fs::path>> Numbered(const fs::path& folder) {
    std::vector<std::pair<long long, fs::path>> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= std::string(kSuffix).size() || !name.ends_with(kSuffix)) continue;
        const std::string stem = name.substr(0, name.size() - std::string(kSuffix).size());
        // The digits test leaves out kBestName, so pruning in Save cannot remove the best replay.
        // Twelve digits at most keep std::stoll within long long; "000012.replay.json" gives the
        // stem "000012" and the number 12.
        if (stem.empty() || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            stem.size() > 12)
            continue;
        out.emplace_back(std::stoll(stem), it->path());
    }
    // Directory order is unspecified, while pruning and Newest rely on the highest number being
    // last.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

ReplayLibrary::ReplayLibrary(fs::path dataFolder) : folder_(std::move(dataFolder) / "replays") {}

bool ReplayLibrary::Write(const fs::path& path, const std::function<void(std::ostream&)>& write) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    fs::path temp = path;
    temp += ".tmp";
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) write(out);
        // Closing flushes, so a full disk shows in the stream's state before the temporary file
        // may replace `path`.
        out.close();
        ok = static_cast<bool>(out);
    }
    std::string why = "cannot write " + temp.string();
    if (ok) {
#if TESSEL_HAS_DESKTOP
        ok = platform::desktop::ReplaceWith(path, temp, why);
#else
        fs::rename(temp, path, ec);
        ok = !ec;
#endif
    }
    if (!ok) {
        fs::remove(temp, ec);
        engine::Log::Warning("The replay was not kept: {0}", why);
    }
    return ok;
}

double ReplayLibrary::BestScore() {
    if (bestScore_) return *bestScore_;
    // Set before loading, so a missing or unreadable best counts as -1 and is not tried again; a
    // first score of 0 still beats it.
    bestScore_ = -1;
    const fs::path best = folder_ / kBestName;
    std::error_code ec;
    if (fs::exists(best, ec)) {
        try {
            bestScore_ = engine::Replay::Load(best.string()).SummaryValue("score", -1);
        } catch (const engine::ReplayError& e) {
            // A damaged best replay is set aside, not silently overwritten.
            fs::path aside = best;
            aside += ".damaged";
            fs::rename(best, aside, ec);
            engine::Log::Warning("The best replay could not be read ({0}); kept it as {1}", e.what(),
                                 aside.filename().string());
        }
    }
    return *bestScore_;
}

void ReplayLibrary::Save(double score, const std::function<void(std::ostream&)>& write) {
    auto kept = Numbered(folder_);
    const long long next = kept.empty() ? 1 : kept.back().first + 1;
    char name[48];
    std::snprintf(name, sizeof name, "%06lld%s", next, kSuffix);
    const fs::path newest = folder_ / name;
    if (!Write(newest, write)) return;
    kept.emplace_back(next, newest);
    std::error_code ec;
    // Runs after a successful write, so a failed one costs no older replay. With 20 kept and a
    // 21st just written, 0 + 20 < 21 removes entry 0 and the loop ends at 1.
    for (std::size_t i = 0; i + kKeptReplays < kept.size(); ++i) fs::remove(kept[i].second, ec);

    if (score <= BestScore()) return;
    const bool copied = Write(folder_ / kBestName, [&](std::ostream& out) {
        std::ifstream in(newest, std::ios::binary);
        out << in.rdbuf();
        // Passes a failed read on to `out`, so Write drops the partial copy and the old best
        // stays.
        if (!in) out.setstate(std::ios::failbit);
    });
    if (copied) bestScore_ = score;
}

fs::path ReplayLibrary::Newest() const {
    auto kept = Numbered(folder_);
    return kept.empty() ? fs::path() : kept.back().second;
}

}  // namespace tessel_app
