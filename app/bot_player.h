// BotPlayer: the built-in player. Each frame, before the input system applies its queue, it looks
// at the running match and answers like a person at the keyboard: when the character comes into a
// room it plans a way to the door with the room route finder, from the cell and direction the
// character enters with, and presses the arrow key of each turn as the character reaches the
// turn's cell. It closes the help screen, and after a death presses the result screen's retry
// button, so that matches follow one another. Keys and clicks go through the script player, the
// same input path a script uses; the bot never moves the character itself.
//
// As a newcomer it plays like a person new to the game: it answers what it did not expect (the
// help screen, the match start, a new room, a turn that did not take) only after a reaction
// delay, forgets to press some of its turns, and goes the way the tutorial arrows show without
// waiting for gaps between shots.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/vec.h"

namespace engine {
class Engine;
class FakeClock;
}  // namespace engine
namespace platform::headless {
class ScriptPlayer;
}
namespace corvant::tessel::ingame_scene {
class TesselIngameScene;
}
namespace corvant::tessel::ingame_scene::rooms {
class Room;
}

namespace tessel_app {

// How the bot plays: at once and without fault, or like a newcomer.
struct BotStyle {
    int reactionFrames = 0;   // between something unexpected and the answer to it
    float missedTurns = 0.f;  // share of planned turns never pressed
};

class BotPlayer final : public engine::EngineSystem {
  public:
    using Style = BotStyle;
    static constexpr Style kExpert{};
    static constexpr Style kNewcomer{21, 0.05f};  // 0.35 s at 60 frames a second

    // Frames the bot waits after a death before it looks for the retry button, and between two
    // presses of a button that did not take.
    static constexpr int kRetryDelayFrames = 90;
    static constexpr int kButtonRepeatFrames = 60;

    // Takes over `engine`'s input (as a keyboard player) through its script player.
    // `seed` drives the newcomer's missed turns (the game's own random source is left alone).
    void Play(engine::Engine& engine, engine::FakeClock* clock, Style style = kExpert,
              uint64_t seed = 1);

    int Priority() const override { return -2100; }  // before the script player and the input
    void BeginFrame() override;

    // Rooms in which no way to the door was found from where the character came in.
    int32_t unplannedRooms() const { return unplannedRooms_; }

  private:
    using Scene = corvant::tessel::ingame_scene::TesselIngameScene;
    using Room = corvant::tessel::ingame_scene::rooms::Room;

    void PlayMatch(Scene& scene);
    void StartMatch(Scene& scene);
    void PlanRoom(Room& room, engine::Vec2Int local, engine::Vec2Int direction);
    void FollowRoute(Scene& scene);
    void PressTurn(engine::Vec2Int direction);
    // Clicks the active UI object `name` when there is one; whether it did.
    bool ClickIfShown(const char* name);
    // Whether `reactionFrames` have passed since the bot first saw what it is answering now
    // (`noticed` is reset by the caller when that changes).
    bool Reacted(int64_t& noticed);

    engine::Engine* engine_ = nullptr;
    platform::headless::ScriptPlayer* input_ = nullptr;
    engine::Ref<Scene> scene_;
    engine::Ref<Room> plannedRoom_;
    bool firstRoom_ = true;
    std::vector<engine::Vec2Int> route_;  // room-local cells, the last one in the door gap
    std::size_t routeIndex_ = 0;
    engine::Vec2Int lastCell_;
    int64_t lastPressFrame_ = -1000;
    int64_t deadSince_ = -1;
    int64_t lastClickFrame_ = -1000;
    int32_t unplannedRooms_ = 0;
    Style style_;
    engine::RandomSource random_;
    int64_t noticedStart_ = -1;   // the intro state, then the help screen
    int64_t noticedRoom_ = -1;    // the room the character came into
    int64_t noticedOffWay_ = -1;  // a turn that did not take
    std::size_t decidedIndex_ = static_cast<std::size_t>(-1);  // the turn last pressed or missed
    bool missed_ = false;
    bool afterHelp_ = false;  // the help screen was closed and the walk not yet noticed
};

}  // namespace tessel_app
