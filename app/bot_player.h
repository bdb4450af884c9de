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
// delay, forgets to press some of its turns, and goes the way the tutorial arrows show (the room
// route finder's way, pressed as soon as the character reaches the turn's cell) without waiting for
// gaps between shots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/vec.h"
#include "app/bot_player_planner.h"

namespace engine {
class Engine;
class FakeClock;
}  // namespace engine
namespace corvant::grids {
class GridMover;
}
namespace platform::headless {
class ScriptPlayer;
}
namespace corvant::tessel::ingame_scene {
class TesselIngameScene;
}
namespace corvant::tessel::ingame_scene::rooms {
class Room;
class RoomDefinitionAsset;
}  // namespace corvant::tessel::ingame_scene::rooms

namespace tessel_app {

// How the bot plays: at once and without fault, or like a newcomer.
struct BotStyle {
    int reactionFrames = 0;   // between something unexpected and the answer to it
    float missedTurns = 0.f;  // share of planned turns never pressed
    bool plansInTime = true;  // waits for gaps between shots and keeps ahead of the wall
};

// What ended the bot's matches in one room of the designers' lists.
struct BotRoomTally {
    enum Cause { Shot, RisingWall, Wall, Spitter, Door, Other, kCauses };
    static const char* CauseName(int cause);
    // A cause of death as the character records it ("hit by Wall", "door wanted 3, had 2").
    static Cause CauseOf(const std::string& causeOfDeath);

    const corvant::tessel::ingame_scene::rooms::RoomDefinitionAsset* room = nullptr;
    int32_t queueIndex = -1;  // its place in the fixed first rooms, -1 for a pool room
    int32_t entered = 0;
    int32_t deaths[kCauses] = {};
};

class BotPlayer final : public engine::EngineSystem {
  public:
    using Style = BotStyle;
    static constexpr Style kExpert{};
    static constexpr Style kNewcomer{21, 0.05f, false};  // 0.35 s at 60 frames a second

    // Frames the bot waits after a death before it looks for the retry button, and between two
    // presses of a button that did not take.
    static constexpr int kRetryDelayFrames = 90;
    static constexpr int kButtonRepeatFrames = 60;

    // Takes over `engine`'s input (as a keyboard player) through its script player.
    // `seed` drives the newcomer's missed turns (the game's own random source is left alone).
    void Play(engine::Engine& engine, engine::FakeClock* clock, Style style = kExpert,
              uint64_t seed = 1);

    static constexpr int kPriority = -2100;  // before the script player and the input
    int Priority() const override { return kPriority; }
    void BeginFrame() override;

    // Rooms passed in the running match (0 with no match): the spawner builds two rooms ahead of
    // the character's door.
    static int32_t RoomsPassed();

    // Rooms in which no way to the door was found from where the character came in.
    int32_t unplannedRooms() const { return unplannedRooms_; }
    // Per room of the fixed first rooms (in order), then of the pool: how often the character
    // came in and what ended the match there.
    const std::vector<BotRoomTally>& tallies() const { return tallies_; }

  private:
    using Scene = corvant::tessel::ingame_scene::TesselIngameScene;
    using Room = corvant::tessel::ingame_scene::rooms::Room;

    void PlayMatch(Scene& scene);
    // Counts the room the character is in, once, and its death there.
    void Tally(Scene& scene, bool dead);
    BotRoomTally* TallyOf(Scene& scene, Room& room);
    void StartMatch(Scene& scene);
    // The way the tutorial arrows show, from `local` (room-local) first moving `direction`.
    void PlanRoom(Room& room, engine::Vec2Int local, engine::Vec2Int direction);
    // The way in space and time from where the character is now; the arrows' way when none.
    void PlanInTime(Scene& scene, Room& room);
    // The spitters' lines of fire, with the moments of their next shots.
    void AddShots(Scene& scene);
    void FollowRoute(Scene& scene);
    void PressTurn(engine::Vec2Int direction);
    // Whether a turn of the timed way is pressed in this frame.
    bool OnTime(const corvant::grids::GridMover& mover) const;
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
    BotPlayerPlanner planner_;
    std::vector<BotPlayerPlanner::Step> route_;  // grid cells, the last one in the door gap
    std::vector<engine::Vec2Int> visited_;       // cells of the current room walked through
    std::size_t routeIndex_ = 0;
    engine::Vec2Int lastCell_;  // grid cell
    bool timedRoute_ = false;   // route_ came from the planner
    int64_t lastPressFrame_ = -1000;
    int64_t deadSince_ = -1;
    int64_t lastClickFrame_ = -1000;
    int32_t unplannedRooms_ = 0;
    std::vector<BotRoomTally> tallies_;
    engine::Ref<Room> talliedRoom_;
    bool talliedDeath_ = false;
    float shotSpeed_ = 3.f;  // cells a second: the shipped shots' until one in flight tells
    bool shotSpeedSeen_ = false;
    double planTime_ = 0;  // engine time when the way was planned
    float planStart_ = 0;  // when, from then, the character reaches the plan's first centre
    int planOffset_ = 0;   // 1 when the route begins with the cell before that centre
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
