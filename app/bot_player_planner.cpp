/*
 * Plans a route by breadth-first search over cell, direction, piece count and time step. The
 * caller describes the surroundings first: Reset, then Block, then AddLine, because a line's
 * length is measured against the cells blocked at that moment; SetRoom must precede AddPiece,
 * since it clears the piece numbers. Plan then grows nodes_ in order of arrival, testing each move
 * with SafeMove and the door stop with SafeStop, which both sample the shots and the wall at
 * future times. On success the parent links are walked back into route_; on failure route_ stays
 * empty.
 */
#include "app/bot_player_planner.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tessel_app {

using engine::Vec2;
using engine::Vec2Int;

namespace {

// Clockwise order matters: adding 1 modulo 4 turns right, adding 3 turns left, and Plan takes
// index 0 as the way up into the door.
const Vec2Int kDirs[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // up, right, down, left

int DirIndex(Vec2Int d) {
    for (int i = 0; i < 4; ++i)
        if (kDirs[i] == d) return i;
    return -1;
}

// Samples of one step checked against the shots.
constexpr int kSamples = 5;
// The longest common period of the shots, in steps, for which states are told apart by their
// place in it.
constexpr int kMaxPeriodSteps = 64;
constexpr std::size_t kMaxNodes = 600'000;

}  // namespace

void BotPlayerPlanner::Reset(Vec2Int min, Vec2Int max) {
    min_ = min;
    max_ = max;
    blocked_.assign(static_cast<std::size_t>((max.x - min.x + 1) * (max.y - min.y + 1)), 0);
    lines_.clear();
    // So far below the grid that no cell counts as near the wall until SetWall is called.
    wallRow_ = -1e9f;
    wallSpeed_ = 0.f;
}

void BotPlayerPlanner::Block(Vec2Int cell) {
    if (Inside(cell)) blocked_[static_cast<std::size_t>(Index(cell))] = 1;
}

void BotPlayerPlanner::AddLine(Vec2Int origin, Vec2Int direction, float firstShot,
                               float period, float speed) {
    if (period <= 0.f || speed <= 0.f) return;
    // A shot flies until it touches the first blocked cell, or out of the rooms (where it is
    // collected as a stray).
    int length = 1;
    // With the first blocked cell three away from the origin, two free cells raise the length from
    // 1 to 3, the distance to the blocked cell's centre. The origin's own cell is not tested, so
    // it may be blocked itself.
    for (Vec2Int c = origin + direction; Inside(c) && !Blocked(c); c = c + direction) ++length;
    lines_.push_back({origin.ToVec2(), direction.ToVec2(), static_cast<float>(length), firstShot,
                      period, speed});
}

void BotPlayerPlanner::SetWall(float row, float speed) {
    wallRow_ = row;
    wallSpeed_ = speed;
}

void BotPlayerPlanner::SetRoom(const Room& room) {
    room_ = room;
    pieceBit_.assign(
        static_cast<std::size_t>((room.max.x - room.min.x + 1) * (room.max.y - room.min.y + 1)),
        -1);
    pieces_ = 0;
}

void BotPlayerPlanner::AddPiece(Vec2Int cell) {
    if (cell.x < room_.min.x || cell.x > room_.max.x || cell.y < room_.min.y ||
        cell.y > room_.max.y || pieces_ == 64)
        return;
    const int w = room_.max.x - room_.min.x + 1;
    int8_t& bit = pieceBit_[static_cast<std::size_t>((cell.y - room_.min.y) * w + cell.x -
                                                     room_.min.x)];
    // Each piece gets one bit of the 64-bit mask in a search node. A cell added twice keeps its
    // first bit and so counts once.
    if (bit < 0) bit = static_cast<int8_t>(pieces_++);
}

bool BotPlayerPlanner::Dangerous(Vec2 position, float time) const {
    return position.y - (wallRow_ + wallSpeed_ * time) < margins_.wall || Shot(position, time);
}

bool BotPlayerPlanner::Shot(Vec2 position, float time) const {
    for (const Line& line : lines_) {
        const Vec2 rel = position - line.origin;
        const float along = rel.x * line.direction.x + rel.y * line.direction.y;
        const float across = std::abs(rel.x * line.direction.y - rel.y * line.direction.x);
        if (across >= margins_.shotAcross || along < -margins_.shotAlong ||
            along > line.length + margins_.shotAlong)
            continue;
        // Time since the last shot that would stand at `along` now, within one period.
        const float since = time - line.firstShot - along / line.speed;
        // floor keeps the phase within one period for negative times too, so shots already in
        // flight before firstShot are covered. With period 2, speed 4, firstShot 1 and along 2,
        // time 1.4 gives since -0.1 and phase 1.9; the careful window is 0.95 / 4 = 0.2375, and
        // 1.9 is above 1.7625, so the shot is too near.
        const float phase = since - line.period * std::floor(since / line.period);
        const float window = margins_.shotAlong / line.speed;
        if (phase < window || phase > line.period - window) return true;
    }
    return false;
}

bool BotPlayerPlanner::SafeMove(Vec2Int from, Vec2Int to, float time, float stepTime) const {
    const Vec2 a = from.ToVec2(), d = (to - from).ToVec2();
    for (int i = 0; i < kSamples; ++i) {
        const float f = static_cast<float>(i) / (kSamples - 1);
        if (Dangerous(a + d * f, time + stepTime * f)) return false;
    }
    return true;
}

bool BotPlayerPlanner::SafeStop(Vec2Int cell, float from, float to) const {
    // The wall halts while the door opens.
    constexpr float kEvery = 0.05f;
    if (Dangerous(cell.ToVec2(), from)) return false;
    // Steps of 0.05 seldom land exactly on `to`, so the end is tested separately below.
    for (float t = from; t <= to; t += kEvery)
        if (Shot(cell.ToVec2(), t)) return false;
    return !Shot(cell.ToVec2(), to);
}

int BotPlayerPlanner::PeriodSteps(float stepTime) const {
    for (int p = 1; p <= kMaxPeriodSteps; ++p) {
        bool common = true;
        for (const Line& line : lines_) {
            const float n = p * stepTime / line.period;
            // A period must fit a whole number of times, at least once. Steps of 0.25 s with
            // periods of 1 and 1.5 s first agree at 12 steps, which is 3 s.
            if (std::abs(n - std::round(n)) > 1e-3f || std::round(n) < 1.f) {
                common = false;
                break;
            }
        }
        if (common) return p;
    }
    return 0;  // no common period: every step is a state of its own
}

bool BotPlayerPlanner::Plan(Vec2Int start, Vec2Int direction, float startTime, float stepTime,
                            int carried, float doorTime) {
    route_.clear();
    nodes_.clear();
    const int startDir = DirIndex(direction);
    const int w = room_.max.x - room_.min.x + 1, h = room_.max.y - room_.min.y + 1;
    auto walkable = [&](Vec2Int c) {
        return c.x > room_.min.x && c.x < room_.max.x && c.y >= room_.min.y &&
               c.y < room_.max.y && !Blocked(c);
    };
    if (startDir < 0 || !walkable(start) || stepTime <= 0.f) return false;
    // Pieces beyond the need are all one state: requirement 3 with 1 carried leaves a need of 2,
    // so the counts told apart are 0, 1 and 2 or more.
    const int need = std::max(0, room_.requirement - carried);
    const int counts = need + 1;
    const int period = PeriodSteps(stepTime);
    const int phases = period > 0 ? period : kMaxSteps + 1;
    const std::size_t states = static_cast<std::size_t>(w) * h * 4 * counts * phases;
    if (seen_.size() < states) seen_.resize(states, 0);
    // Stamping states with the plan's number saves clearing the table for each plan. Zero means
    // never seen, so when the counter wraps, the old stamps are wiped and numbering restarts at 1.
    if (++planId_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        planId_ = 1;
    }
    auto pieceAt = [&](Vec2Int c) {
        return pieceBit_[static_cast<std::size_t>((c.y - room_.min.y) * w + c.x - room_.min.x)];
    };
    // The key holds how many pieces were taken, not which; the node's mask keeps a loop from
    // counting the same piece twice.
    auto visit = [&](Vec2Int c, int dir, int count, int step) {
        const std::size_t key =
            ((static_cast<std::size_t>((c.y - room_.min.y) * w + c.x - room_.min.x) * 4 + dir) *
                 counts +
             std::min(count, need)) *
                phases +
            static_cast<std::size_t>(period > 0 ? step % period : step);
        if (seen_[key] == planId_) return false;
        seen_[key] = planId_;
        return true;
    };

    uint64_t startMask = pieceAt(start) >= 0 ? 1ull << pieceAt(start) : 0;
    visit(start, startDir, std::popcount(startMask), 0);
    nodes_.push_back({start, static_cast<uint8_t>(startDir),
                      static_cast<uint8_t>(std::min(std::popcount(startMask), 255)), 0, -1,
                      startMask});
    int32_t goal = -1;
    Vec2Int door;
    // The vector is the queue, and nodes are appended in step order, so the first goal found takes
    // the fewest steps. Nothing is removed, which keeps the parent indices valid.
    for (std::size_t head = 0; head < nodes_.size() && goal < 0; ++head) {
        // A copy, because push_back below may move the nodes.
        const Node n = nodes_[head];
        if (n.step >= kMaxSteps) continue;
        const float t = startTime + n.step * stepTime;
        // Straight on, right and left; 2 would be a reversal, which the character cannot make.
        for (int turn : {0, 1, 3}) {
            const int nd = (n.dir + turn) % 4;
            const Vec2Int next = n.cell + kDirs[nd];
            // Tested before walkable, which refuses the whole top row, gap included.
            if (nd == 0 && next.y == room_.max.y && next.x >= room_.gapStart &&
                next.x <= room_.gapEnd) {
                // Up into the door gap: the door stops the character on the gap's centre while
                // it opens, then the character walks on into the next room.
                const float at = t + stepTime;
                if (n.count >= need && SafeMove(n.cell, next, t, stepTime) &&
                    SafeStop(next, at, at + doorTime) && SafeStop(next + kDirs[0], at + doorTime,
                                                                  at + doorTime + stepTime)) {
                    goal = static_cast<int32_t>(head);
                    door = next;
                    break;
                }
                continue;
            }
            if (!walkable(next) || !SafeMove(n.cell, next, t, stepTime)) continue;
            uint64_t mask = n.mask;
            if (const int bit = pieceAt(next); bit >= 0) mask |= 1ull << bit;
            const int count = std::popcount(mask);
            if (!visit(next, nd, count, n.step + 1)) continue;
            // Bounds the memory and time of a search; reaching the limit counts as finding no way.
            if (nodes_.size() >= kMaxNodes) return false;
            nodes_.push_back({next, static_cast<uint8_t>(nd),
                              static_cast<uint8_t>(std::min(count, 255)),
                              static_cast<int16_t>(n.step + 1), static_cast<int32_t>(head),
                              mask});
        }
    }
    if (goal < 0) return false;
    route_.push_back({door, kDirs[0]});
    // A node stores the direction it was entered by, but a route step needs the one it is left by,
    // so each node's direction is handed to its parent. If B was entered moving right from A, then
    // A's step says right.
    Vec2Int leaving = kDirs[0];
    for (int32_t i = goal; i >= 0; i = nodes_[static_cast<std::size_t>(i)].parent) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        route_.push_back({n.cell, leaving});
        leaving = kDirs[n.dir];
    }
    std::reverse(route_.begin(), route_.end());
    return true;
}

}  // namespace tessel_app
