#include "game/ingame_scene/rooms/room_route_finder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <unordered_map>

namespace corvant::tessel::ingame_scene::rooms {

namespace {

// Pieces and cells beyond these are more than the state key holds.
constexpr int kMaxPieces = 44;
constexpr int64_t kMaxCells = int64_t{1} << 18;

enum CellFlag : uint8_t { kBlocked = 1, kRowFire = 2, kColumnFire = 4 };

const engine::Vec2Int kDirs[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // up, right, down, left

int DirIndex(engine::Vec2Int d) {
    for (int i = 0; i < 4; ++i)
        if (kDirs[i] == d) return i;
    return -1;
}

}  // namespace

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
    auto index = [&](engine::Vec2Int c) { return (c.y - min.y) * w + (c.x - min.x); };

    std::vector<uint8_t> flags(static_cast<std::size_t>(w) * h, 0);
    std::vector<int> pieceBit(flags.size(), -1);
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
                if (pieceBit[index(e.pos)] < 0) {
                    if (pieceCount == kMaxPieces) {
                        result.outcome = Outcome::TooLarge;
                        return result;
                    }
                    pieceBit[index(e.pos)] = pieceCount++;
                }
                break;
            default:
                break;
        }
    }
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
        return !(f & kBlocked) && !((f & kRowFire) && d.y == 0) && !((f & kColumnFire) && d.x == 0);
    };
    if (!inside(start) || !enterable(start, startDirection)) return result;
    auto inGap = [&](int x) { return x >= def.frontHoleStart && x <= def.frontHoleEnd; };

    // State key: collected pieces, cell index (under 2^18 for the largest room), direction.
    auto key = [](int cell, int dir, uint64_t mask) {
        return (mask << 20) | (static_cast<uint64_t>(cell) << 2) | static_cast<uint64_t>(dir);
    };
    struct State {
        engine::Vec2Int cell;
        int dir;
        uint64_t mask;
    };
    std::unordered_map<uint64_t, uint64_t> parent;
    std::unordered_map<uint64_t, State> states;
    std::deque<uint64_t> open;
    uint64_t startMask = pieceBit[index(start)] >= 0 ? 1ull << pieceBit[index(start)] : 0;
    const uint64_t startKey = key(index(start), startDir, startMask);
    parent[startKey] = startKey;
    states[startKey] = {start, startDir, startMask};
    open.push_back(startKey);

    auto finish = [&](uint64_t k, int pieces) {
        result.outcome = Outcome::Found;
        result.pieces = pieces;
        for (;;) {
            result.cells.push_back(states[k].cell);
            uint64_t p = parent[k];
            if (p == k) break;
            k = p;
        }
        std::reverse(result.cells.begin(), result.cells.end());
        result.cells.push_back(result.cells.back() + kDirs[0]);
    };

    while (!open.empty()) {
        const uint64_t k = open.front();
        open.pop_front();
        const State s = states[k];
        for (int turn : {0, 1, 3}) {
            const int nd = (s.dir + turn) % 4;
            const engine::Vec2Int d = kDirs[nd];
            const engine::Vec2Int n = s.cell + d;
            if (nd == 0 && n.y == max.y && inGap(n.x)) {
                const int pieces = std::popcount(s.mask);
                if (pieces >= def.doorRequirement) {
                    finish(k, pieces);
                    return result;
                }
                continue;  // too few pieces: the door kills
            }
            if (!inside(n)) continue;
            if (!enterable(n, d)) continue;
            uint64_t mask = s.mask;
            if (pieceBit[index(n)] >= 0) mask |= 1ull << pieceBit[index(n)];
            const uint64_t nk = key(index(n), nd, mask);
            if (parent.count(nk)) continue;
            if (parent.size() >= maxStates) {
                result.outcome = Outcome::TooLarge;
                return result;
            }
            parent[nk] = k;
            states[nk] = {n, nd, mask};
            open.push_back(nk);
        }
    }
    return result;
}

}  // namespace corvant::tessel::ingame_scene::rooms
