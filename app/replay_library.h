// ReplayLibrary: the replays kept in the data folder's "replays" folder: the last 20 matches
// (numbered files, the oldest removed first) and the best-scoring one ("best.replay.json", a copy
// of the newest when it scored best). Every file is written atomically; a failure is a warning in
// the log, never the end of the game.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace tessel_app {

class ReplayLibrary {
  public:
    static constexpr int kKeptReplays = 20;
    static constexpr const char* kBestName = "best.replay.json";

    explicit ReplayLibrary(std::filesystem::path dataFolder);

    // Keeps the replay that `write` writes as the newest, and as the best when `score` beats the
    // best's. The file is written as a stream, never built whole in memory.
    void Save(double score, const std::function<void(std::ostream&)>& write);
    const std::filesystem::path& folder() const { return folder_; }
    // The newest kept replay, or an empty path.
    std::filesystem::path Newest() const;

  private:
    bool Write(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);
    double BestScore();
    std::filesystem::path folder_;
    std::optional<double> bestScore_;  // read from the best replay once, then kept
};

}  // namespace tessel_app
