// Scripts for headless runs: input events by frame, played through the real input path.
//
//   { "input": "touch",                        // or "keyboard": whether this is a touch device
//     "events": [
//       { "frame": 10, "swipe": "up" },          // a quick finger stroke (left/right/up/down)
//       { "frame": 20, "stroke": [240, 10], "duration": 0.06, "lead": 0.5 }, // a finger moving
//                                                // by [x, y] pixels at an even speed
//       { "frame": 40, "key": "LeftArrow", "hold": 3 },
//       { "frame": 50, "touch": "began", "position": [540, 900], "finger": 1 },
//       { "frame": 51, "mouse": "down", "position": [540, 900], "button": 0 },
//       { "frame": 60, "click": "StartButton" }, // press and release on a UI object by name
//       { "frame": 70, "clock": "2026-12-24T00:00:05" }, { "frame": 80, "clockAdvance": 3600 },
//       { "frame": 900, "quit": true } ] }
//
// Frames count from 1 (the first frame run). Positions are screen pixels, origin lower left.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/clock.h"
#include "engine/math/vec.h"

namespace engine {
class AssetDatabase;
}  // namespace engine

namespace platform::headless {

struct SimScriptEvent {
    int64_t frame = 0;
    std::string swipe;          // left, right, up, down
    engine::Vec2 from{-1, -1};  // where a swipe or stroke starts; near the centre when not given
    engine::Vec2 stroke;        // a stroke's displacement in pixels
    double duration = 0;        // seconds from touching down to lifting (0: a tap)
    double lead = 0;            // how far into the previous frame the finger touched down (0..1)
    std::string key;            // a key name ("LeftArrow", "W", "P")
    int32_t hold = 1;           // frames a key stays down
    std::string touch;          // began, moved, ended, canceled
    std::string mouse;          // down, up, move
    engine::Vec2 position;
    int32_t finger = 0;
    int32_t button = 0;
    std::string click;  // name of a UI object
    std::string clock;  // a local time to jump to, "YYYY-MM-DDTHH:MM:SS"
    double clockAdvance = 0;
    bool quit = false;

    void Describe(engine::Fields& f);
};

struct SimScript {
    // Bounds checked on every script, the frame bound shared with the command's --frames.
    static constexpr int64_t kMaxFrames = 100'000'000;
    static constexpr std::size_t kMaxEvents = 1'000'000;
    static constexpr std::uintmax_t kMaxBytes = 64u << 20;  // of a script file

    std::string input = "touch";
    std::vector<SimScriptEvent> events;
    void Describe(engine::Fields& f);

    // Parses and checks a script: at most kMaxEvents events, each with one action and a frame
    // (and a key's hold) of 1 to kMaxFrames; names of
    // keys, directions and phases are known. Mistakes are AssetErrors naming `source` and the
    // event's JSON pointer.
    static SimScript Parse(const std::string& text, const std::string& source);
    bool keyboard() const { return input == "keyboard"; }
    int64_t lastFrame() const;
};

}  // namespace platform::headless
