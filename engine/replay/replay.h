// Replay: a recorded run of the engine, everything needed to play it again to the same state:
// the seed, the local clock and screen at the start, the stored preferences, and per frame the
// input events as the input system received them, the frame's time step when it was not fixed,
// clock and screen changes and pauses; plus a state hash every 60 frames and at the end.
//
// The file is JSON (docs/replay_format.md). Parse checks every size and count against the bounds
// below before anything is allocated for it, and reports a damaged file as one ReplayError line.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/input/input_system.h"
#include "engine/math/vec.h"

namespace engine {

class ReplayError : public Error {
  public:
    using Error::Error;
};

struct ReplayEvent {
    enum class Type : uint8_t { Input, Clock, Screen, Pause };
    int64_t frame = 0;  // applied just before this frame runs (frames count from 1)
    Type type = Type::Input;
    InputEvent input;   // Input
    int64_t value = 0;  // Clock: ticks; Screen: width; Pause: 1 paused, 0 resumed
    int32_t value2 = 0; // Screen: height
};

// The state after a frame: the scene's hash and a few numbers the game picks (character position,
// pieces, rooms, hazards) to say what differs when the hash does.
struct ReplayCheckpoint {
    static constexpr std::size_t kProbeValues = 8;
    int64_t frame = 0;
    uint64_t hash = 0;
    std::array<float, kProbeValues> probe{};
};

struct Replay {
    static constexpr int kFormatVersion = 1;
    static constexpr int64_t kCheckpointEvery = 60;
    // Upper bounds of what a file may hold, checked before allocating.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr int64_t kMaxFrames = 50'000'000;  // over nine days at 60 frames a second
    static constexpr std::size_t kMaxEvents = 20'000'000;
    static constexpr std::size_t kMaxCheckpoints = kMaxFrames / kCheckpointEvery + 2;
    static constexpr std::size_t kMaxPreferences = 16;
    static constexpr std::size_t kMaxPreferenceBytes = 4u << 20;
    static constexpr std::size_t kMaxSummary = 32;
    static constexpr std::size_t kMaxOptions = 16;
    static constexpr std::size_t kMaxNameBytes = 128;
    static constexpr int kMaxScreen = 16384;
    static constexpr int kMaxDepth = 6;

    int formatVersion = kFormatVersion;
    std::string build;       // the program's version that recorded it
    std::string assetsHash;  // 16 hex digits
    uint64_t seed = 0;
    int64_t clockTicks = 0;  // the local clock at the start
    bool touch = true;       // a touch device, else keyboard and mouse
    Vec2Int screen{540, 960};
    float fixedDt = 1.f / 60.f;  // 0: every frame's step is in `dts`
    std::vector<std::pair<std::string, std::string>> preferences;
    std::vector<std::string> probeNames;
    // How the program was started where that changes the game ("rewarded-video").
    std::vector<std::string> options;
    // What the run came to (score, matches...), for people and for keeping the best one.
    std::vector<std::pair<std::string, double>> summary;
    int64_t frames = 0;
    std::vector<ReplayEvent> events;  // in frame order
    std::vector<float> dts;           // one per frame when fixedDt is 0
    std::vector<ReplayCheckpoint> checkpoints;

    float FrameDt(int64_t frame) const {
        return fixedDt > 0 ? fixedDt : dts[static_cast<std::size_t>(frame - 1)];
    }
    double SummaryValue(std::string_view key, double otherwise = 0) const;

    // Writes the file a piece at a time, closed by `closing` when it is given; events after
    // `frames` are left out.
    void Write(std::ostream& out, const ReplayCheckpoint* closing = nullptr) const;
    std::string Json() const;
    // A ReplayError saying what is wrong and where when `text` is not a replay this build plays.
    static Replay Parse(std::string_view text);
    // Reads and parses `path`; the error names the file.
    static Replay Load(const std::string& path);
};

// A 16-hex-digit FNV-1a hash of every file under `folder` (paths and contents, in path order):
// tells whether a replay was recorded with the same assets.
std::string HashFolder(const std::string& folder);

}  // namespace engine
