// PlayStatus: what `tessel play --status FILE` keeps in FILE for scripts that drive the window
// (the Xvfb match test waits on it instead of sleeping): one JSON line such as
//   {"frame": 812, "screen": "playing", "matchesEnded": 0}
// `frame` counts the engine's frames, `screen` names what the player sees (ScreenName) and
// `matchesEnded` the matches that ended so far. It is written after the first frame, whenever
// the screen or the count changes, and every 10 frames, each time as a whole file renamed over
// the last, so a reader never sees a part.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace tessel_app {

class PlayStatus {
  public:
    static constexpr uint64_t kEveryFrames = 10;

    PlayStatus(engine::Engine& engine, std::filesystem::path file);
    void AfterFrame();

    // "loading" (before the game's services are up), "menu", "help", "playing", "paused",
    // "store", "settings", "result" (the result screen), or "between" (a change of screen, such
    // as the beat between the character's death and the result screen).
    static const char* ScreenName();

  private:
    void Write(uint64_t frame, const char* screen, std::size_t ended);

    engine::Engine& engine_;
    std::filesystem::path file_, temp_;
    const char* screen_ = nullptr;
    std::size_t ended_ = 0;
    uint64_t writtenFrame_ = 0;
    bool warned_ = false;
};

}  // namespace tessel_app
