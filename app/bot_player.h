// BotPlayer: the built-in player. Each frame, before the input system applies its queue, it looks
// at the running match and answers like a person at the keyboard: when the character comes into a
// room it plans a way to the door with the room route finder, from the cell and direction the
// character enters with, and presses the arrow key of each turn as the character reaches the
// turn's cell. It closes the help screen, and after a death presses the result screen's retry
// button, so that matches follow one another. Keys and clicks go through the script player, the
// same input path a script uses; the bot never moves the character itself.
#pragma once

#include <cstdint>
#include <vector>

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

class BotPlayer final : public engine::EngineSystem {
  public:
    // Frames the bot waits after a death before it looks for the retry button, and between two
    // presses of a button that did not take.
    static constexpr int kRetryDelayFrames = 90;
    static constexpr int kButtonRepeatFrames = 60;

    // Takes over `engine`'s input (as a keyboard player) through its script player.
    void Play(engine::Engine& engine, engine::FakeClock* clock);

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
};

}  // namespace tessel_app
