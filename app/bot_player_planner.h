// BotPlayerPlanner: the built-in player's way through one room, planned in space and time. The
// character never stops: at each cell centre it goes on or turns left or right, one cell per
// step. The planner knows the cells that kill (walls, spitters, door items), the pieces still
// lying in the room, every spitter's line of fire with the moment of its next shot, and the
// chasing wall; it searches, earliest arrival first, for a way that collects enough pieces and
// walks up into the door with no shot near the character at any moment and the wall far enough
// behind. To wait for a gap between shots it walks a loop. Shots repeat with their spitter's
// period, so a state is the cell, the direction, the pieces counted and the step within the
// common period.
//
// All buffers keep their capacity from one plan to the next: once the largest room has been
// planned, planning allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.h"

namespace tessel_app {

class BotPlayerPlanner {
  public:
    // How near, in cells, a shot may come to the character along the shot's line and across it,
    // and how far the character keeps above the chasing wall (grid positions: the hit boxes
    // meet when the drawn objects, which trail their grid positions, come this near).
    struct Margins {
        float shotAlong, shotAcross, wall;
    };
    // With room to spare, and the least that the hit boxes allow.
    static constexpr Margins kCareful{0.95f, 0.8f, 1.25f};
    static constexpr Margins kTight{0.7f, 0.55f, 0.6f};
    void SetMargins(Margins margins) { margins_ = margins; }
    // The longest plan, in steps.
    static constexpr int kMaxSteps = 240;

    struct Step {
        engine::Vec2Int cell;       // the cell whose centre the character passes
        engine::Vec2Int direction;  // the way it leaves that centre
    };

    // Starts a new description of the rooms: cells from `min` to `max` (inclusive, grid
    // coordinates), none blocked, no pieces, no shots.
    void Reset(engine::Vec2Int min, engine::Vec2Int max);
    void Block(engine::Vec2Int cell);
    // A line of fire from `origin` along `direction`; a shot leaves `firstShot` seconds from now
    // and then every `period` seconds, flying `speed` cells a second until a blocked cell.
    // Add lines after every Block.
    void AddLine(engine::Vec2Int origin, engine::Vec2Int direction, float firstShot,
                 float period, float speed);
    // The chasing wall's row now and how fast it rises.
    void SetWall(float row, float speed);

    // The room to cross: its cells from `min` to `max` (the wall ring included), the columns of
    // the door gap in its top row, and what the door needs.
    struct Room {
        engine::Vec2Int min, max;
        int gapStart = 0, gapEnd = 0;
        int requirement = 0;
    };
    void SetRoom(const Room& room);
    void AddPiece(engine::Vec2Int cell);

    // Plans from the centre of `start`, reached `startTime` seconds from now moving `direction`,
    // carrying `carried` pieces; each step lasts `stepTime`. The door stop lasts `doorTime`.
    // Whether a way was found (then route() holds it).
    bool Plan(engine::Vec2Int start, engine::Vec2Int direction, float startTime, float stepTime,
              int carried, float doorTime);
    const std::vector<Step>& route() const { return route_; }
    // Whether a shot or the wall reaches the character at `position` (grid) `time` s from now.
    bool Dangerous(engine::Vec2 position, float time) const;
    // Whether a shot reaches it.
    bool Shot(engine::Vec2 position, float time) const;

  private:
    struct Line {
        engine::Vec2 origin, direction;
        float length, firstShot, period, speed;
    };
    struct Node {
        engine::Vec2Int cell;
        uint8_t dir;
        uint8_t count;
        int16_t step;
        int32_t parent;
        uint64_t mask;
    };

    bool Inside(engine::Vec2Int c) const {
        return c.x >= min_.x && c.x <= max_.x && c.y >= min_.y && c.y <= max_.y;
    }
    bool Blocked(engine::Vec2Int c) const {
        return !Inside(c) || blocked_[static_cast<std::size_t>(Index(c))];
    }
    int Index(engine::Vec2Int c) const { return (c.y - min_.y) * (max_.x - min_.x + 1) + c.x - min_.x; }
    bool SafeMove(engine::Vec2Int from, engine::Vec2Int to, float time, float stepTime) const;
    bool SafeStop(engine::Vec2Int cell, float from, float to) const;
    int PeriodSteps(float stepTime) const;

    engine::Vec2Int min_, max_;
    std::vector<uint8_t> blocked_;
    std::vector<Line> lines_;
    float wallRow_ = -1e9f, wallSpeed_ = 0.f;
    Margins margins_ = kCareful;
    Room room_;
    std::vector<int8_t> pieceBit_;  // per cell of the room, -1 for none
    int pieces_ = 0;

    std::vector<Node> nodes_;       // the search, in order of arrival
    std::vector<uint32_t> seen_;    // per state, the plan that saw it
    uint32_t planId_ = 0;
    std::vector<Step> route_;
};

}  // namespace tessel_app
