/*
 * Searches breadth first for a shortest walk from a start cell out through the door gap with
 * enough pieces collected. Find first turns the definition into per-cell flags and piece numbers,
 * then lays the spitters' fire over them, then explores states made of cell, heading and set of
 * collected pieces. Each state remembers the one it came from, which is how the route is read back
 * at the end. Running out of key space or of maxStates yields TooLarge, which says nothing about
 * whether a route exists.
 */
#include "game/ingame_scene/rooms/room_route_finder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace corvant::tessel::ingame_scene::rooms {

namespace {

// Pieces and cells beyond these are more than the state key holds.
constexpr int kMaxPieces = 44;
// 44 piece bits, 18 cell bits and 2 direction bits fill the 64-bit key exactly.
constexpr int64_t kMaxCells = int64_t{1} << 18;

// Separate bits, since one cell can lie in the fire of a row and of a column at once.
enum CellFlag : uint8_t { kBlocked = 1, kRowFire = 2, kColumnFire = 4 };

// Clockwise order is relied on: adding 1 modulo 4 turns right and adding 3 turns left. Index 0
// must stay up, the direction of the door.
const engine::Vec2Int kDirs[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // up, right, down, left

// Gives -1 for anything but the four unit steps, (0, 0) included; Find then returns without
// searching.
int DirIndex(engine::Vec2Int d) {
    for (int i = 0; i < 4; ++i)
        if (kDirs[i] == d) return i;
    return -1;
}

// The state keys seen, in one array with linear probing. A slot holds its key plus one, so 0 is a
// free slot: the key of all ones would be the last cell, on the right wall, where no state is.
class KeySet {
  public:
    // False when `key` was there already.
    bool Insert(uint64_t key) {
        // Keeps at least half the slots free, which guarantees that the probing in Place comes to
        // an end. It must run before Place, because the array starts with no slots at all.
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        if (!Place(slots_, key + 1)) return false;
        ++size_;
        return true;
    }

  private:
    static bool Place(std::vector<uint64_t>& slots, uint64_t stored) {
        // Works as a wrap-round mask only while the slot count is a power of two, which Grow keeps
        // by doubling from 1024.
        const std::size_t m = slots.size() - 1;
        for (std::size_t i = (stored * 0x9E3779B97F4A7C15ull) >> 20 & m;; i = (i + 1) & m) {
            if (slots[i] == stored) return false;
            if (slots[i] == 0) {
                slots[i] = stored;
                return true;
            }
        }
    }
    void Grow() {
        std::vector<uint64_t> bigger(slots_.empty() ? 1024 : slots_.size() * 2, 0);
        // Each key is placed afresh because its slot depends on the array's size.
        for (uint64_t stored : slots_)
            if (stored) Place(bigger, stored);
        slots_.swap(bigger);
    }
    std::vector<uint64_t> slots_;
    std::size_t size_ = 0;
};

}  // namespace

// Both ends are included: a gap of -1..2 gives -1, 0, 1 and 2. A start beyond the end gives an
// empty list.
std::vector<int> RoomRouteFinder::EntryColumns(const RoomDefinition& previous) {
    std::vector<int> cols;
    for (int x = previous.frontHoleStart; x <= previous.frontHoleEnd; ++x) cols.push_back(x);
    return cols;
}

RoomRouteFinder::Result RoomRouteFinder::Find(const RoomDefinition& def, engine::Vec2Int start,
                                              engine::Vec2Int startDirection, bool hasFrontWall,
                                              std::size_t maxStates) {
    Result result;
    const int64_t w64 = 2 * int64_t{def.halfSize.x}, h64 = 2 * int64_t{def.halfSize.y};
    const int startDir = DirIndex(startDirection);
    if (w64 <= 0 || h64 <= 0 || startDir < 0) return result;
    if (w64 * h64 > kMaxCells) {  // beyond what a state's key can name
        result.outcome = Outcome::TooLarge;
        return result;
    }
    const engine::Vec2Int min = engine::Vec2Int{1, 1} - def.halfSize, max = def.halfSize;
    const int w = static_cast<int>(w64), h = static_cast<int>(h64);
    auto inside = [&](engine::Vec2Int c) {
        return c.x >= min.x && c.x <= max.x && c.y >= min.y && c.y <= max.y;
    };
    // Row by row from the lowest-left cell; valid only for cells that pass inside(). With a half
    // size of (3, 4), cell (0, 0) has index 3 * 6 + 2 = 20.
    auto index = [&](engine::Vec2Int c) { return (c.y - min.y) * w + (c.x - min.x); };

    std::vector<uint8_t> flags(static_cast<std::size_t>(w) * h, 0);
    std::vector<int> pieceBit(flags.size(), -1);
    // The top row is blocked along its whole length, the door gap included; the search tests for
    // the gap before it looks at these flags.
    for (int x = min.x; x <= max.x; ++x)
        for (int y = min.y; y <= max.y; ++y)
            if (x == min.x || x == max.x || y == max.y || (hasFrontWall && y == min.y))
                flags[index({x, y})] |= kBlocked;
    int pieceCount = 0;
    std::vector<std::pair<engine::Vec2Int, RoomItem>> spitters;
    for (const auto& e : def.entries) {
        if (!inside(e.pos)) continue;
        switch (e.item) {
            case RoomItem::Wall:
            case RoomItem::Door:
                flags[index(e.pos)] |= kBlocked;
                break;
            case RoomItem::VertSpitter:
            case RoomItem::HorSpitter:
                flags[index(e.pos)] |= kBlocked;
                spitters.emplace_back(e.pos, e.item);
                break;
            case RoomItem::Piece:
                // Two pieces in one cell share a bit and count once. The 45th distinct piece cell
                // ends the search.
                if (pieceBit[index(e.pos)] < 0) {
                    if (pieceCount == kMaxPieces) {
                        result.outcome = Outcome::TooLarge;
                        return result;
                    }
                    pieceBit[index(e.pos)] = pieceCount++;
                }
                break;
            // GroundTile and SuperPiece neither block a cell nor count towards the door.
            default:
                break;
        }
    }
    // Done after all entries are read, since a wall listed later than a spitter must still stop
    // its fire. The fire runs both ways up to the first blocked cell, and another spitter is such
    // a cell.
    for (const auto& [pos, item] : spitters) {
        const bool row = item == RoomItem::HorSpitter;
        const uint8_t mark = row ? kRowFire : kColumnFire;
        for (int sign : {-1, 1}) {
            engine::Vec2Int step = row ? engine::Vec2Int{sign, 0} : engine::Vec2Int{0, sign};
            for (engine::Vec2Int c = pos + step; inside(c) && !(flags[index(c)] & kBlocked);
                 c = c + step)
                flags[index(c)] |= mark;
        }
    }

    auto enterable = [&](engine::Vec2Int c, engine::Vec2Int d) {
        const uint8_t f = flags[index(c)];
        // Fire may be crossed but not walked along: a cell under row fire can be entered only up
        // or down, one under column fire only sideways, and one under both not at all.
        return !(f & kBlocked) && !((f & kRowFire) && d.y == 0) && !((f & kColumnFire) && d.x == 0);
    };
    if (!inside(start) || !enterable(start, startDirection)) return result;
    auto inGap = [&](int x) { return x >= def.frontHoleStart && x <= def.frontHoleEnd; };

    // State key: collected pieces, cell index (under 2^18 for the largest room), direction.
    auto key = [](int cell, int dir, uint64_t mask) {
        // Direction takes bits 0-1, the cell bits 2-19 and the pieces the rest. Cell 5, direction
        // 1 and piece bit 1 give (2 << 20) | 20 | 1 = 2097173.
        return (mask << 20) | (static_cast<uint64_t>(cell) << 2) | static_cast<uint64_t>(dir);
    };
    // The states in the order they were found, which is the breadth-first queue itself. Flat
    // arrays, not a node per state: a search of millions of states would otherwise leave the
    // allocator holding millions of small freed blocks.
    struct State {
        engine::Vec2Int cell;
        int dir;
        uint32_t parent;
        uint64_t mask;
    };
    std::vector<State> states;
    KeySet seen;
    // A piece on the start cell counts as collected from the outset.
    uint64_t startMask = pieceBit[index(start)] >= 0 ? 1ull << pieceBit[index(start)] : 0;
    seen.Insert(key(index(start), startDir, startMask));
    states.push_back({start, startDir, 0, startMask});

    auto finish = [&](uint32_t i, int pieces) {
        result.outcome = Outcome::Found;
        result.pieces = pieces;
        for (;;) {
            result.cells.push_back(states[i].cell);
            // Index 0 is the start, so its own parent value is never followed.
            if (i == 0) break;
            i = states[i].parent;
        }
        std::reverse(result.cells.begin(), result.cells.end());
        // The door cell never becomes a state, so it is added here: a route whose last state is
        // (1, 3) ends at (1, 4).
        result.cells.push_back(result.cells.back() + kDirs[0]);
    };

    for (uint32_t next = 0; next < states.size(); ++next) {
        // A copy, because push_back below may move the array while this state is still in use.
        const State s = states[next];
        // Straight on, right and left; 2 would be turning back on the spot, which is not a move
        // here.
        for (int turn : {0, 1, 3}) {
            const int nd = (s.dir + turn) % 4;
            const engine::Vec2Int d = kDirs[nd];
            const engine::Vec2Int n = s.cell + d;
            // Must come before the enterable test, which would refuse the blocked top row. States
            // are taken in order of distance, so the first one to pass gives a shortest route.
            if (nd == 0 && n.y == max.y && inGap(n.x)) {
                const int pieces = std::popcount(s.mask);
                if (pieces >= def.doorRequirement) {
                    finish(next, pieces);
                    return result;
                }
                continue;  // too few pieces: the door kills
            }
            if (!inside(n)) continue;
            if (!enterable(n, d)) continue;
            uint64_t mask = s.mask;
            if (pieceBit[index(n)] >= 0) mask |= 1ull << pieceBit[index(n)];
            // A cell may be visited again with another heading or more pieces, so a route can
            // fetch a piece and come back the same way.
            if (!seen.Insert(key(index(n), nd, mask))) continue;
            if (states.size() >= maxStates) {
                result.outcome = Outcome::TooLarge;
                return result;
            }
            states.push_back({n, nd, next, mask});
        }
    }
    // The queue ran dry, so no reachable state leads through the door; the outcome stays as Result
    // was constructed.
    return result;
}

}  // namespace corvant::tessel::ingame_scene::rooms
