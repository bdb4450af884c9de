// ReplayLibrary: the replays kept in the data folder's "replays" folder: the last 20 matches
// (numbered files, the oldest removed first) and the best-scoring one ("best.replay.json"). Every
// file is written atomically; a failure is a warning in the log, never the end of the game.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
struct Replay;
}

namespace tessel_app {

class ReplayLibrary {
  public:
    static constexpr int kKeptReplays = 20;
    static constexpr const char* kBestName = "best.replay.json";

    explicit ReplayLibrary(std::filesystem::path dataFolder);

    // Keeps `replay` as the newest, and as the best when its "score" beats the best's.
    void Save(const engine::Replay& replay);
    const std::filesystem::path& folder() const { return folder_; }
    // The newest kept replay, or an empty path.
    std::filesystem::path Newest() const;

  private:
    bool Write(const std::filesystem::path& path, const std::string& text);
    std::filesystem::path folder_;
};

}  // namespace tessel_app
