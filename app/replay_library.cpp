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
        if (stem.empty() || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            stem.size() > 12)
            continue;
        out.emplace_back(std::stoll(stem), it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

ReplayLibrary::ReplayLibrary(fs::path dataFolder) : folder_(std::move(dataFolder) / "replays") {}

bool ReplayLibrary::Write(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string why;
#if TESSEL_HAS_DESKTOP
    const bool ok = platform::desktop::WriteFileAtomically(path, text, why);
#else
    fs::path temp = path;
    temp += ".tmp";
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        ok = static_cast<bool>(out);
    }
    if (ok) fs::rename(temp, path, ec);
    if (!ok || ec) {
        why = "cannot write " + temp.string();
        fs::remove(temp, ec);
        ok = false;
    }
#endif
    if (!ok) engine::Log::Warning("The replay was not kept: {0}", why);
    return ok;
}

void ReplayLibrary::Save(const engine::Replay& replay) {
    const std::string text = replay.Json();
    auto kept = Numbered(folder_);
    const long long next = kept.empty() ? 1 : kept.back().first + 1;
    char name[48];
    std::snprintf(name, sizeof name, "%06lld%s", next, kSuffix);
    if (!Write(folder_ / name, text)) return;
    kept.emplace_back(next, folder_ / name);
    std::error_code ec;
    for (std::size_t i = 0; i + kKeptReplays < kept.size(); ++i) fs::remove(kept[i].second, ec);

    const fs::path best = folder_ / kBestName;
    double bestScore = -1;
    if (fs::exists(best, ec)) {
        try {
            bestScore = engine::Replay::Load(best.string()).SummaryValue("score", -1);
        } catch (const engine::ReplayError& e) {
            // A damaged best replay is set aside, not silently overwritten.
            fs::path aside = best;
            aside += ".damaged";
            fs::rename(best, aside, ec);
            engine::Log::Warning("The best replay could not be read ({0}); kept it as {1}", e.what(),
                                 aside.filename().string());
        }
    }
    if (replay.SummaryValue("score", -1) > bestScore) Write(best, text);
}

fs::path ReplayLibrary::Newest() const {
    auto kept = Numbered(folder_);
    return kept.empty() ? fs::path() : kept.back().second;
}

}  // namespace tessel_app
