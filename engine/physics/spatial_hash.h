// SpatialHash: a uniform grid over the ground plane (world x and z) whose cells wrap onto a
// power-of-two torus of buckets (cell x and z modulo the torus's width and depth). Items are small
// integer ids with the range of cells their bounds cover; a query visits every item in the
// buckets of a range, so an item may be visited more than once and items of other cells sharing a
// bucket come along (callers test the bounds). Items covering more than kMaxCellsPerItem cells
// are kept in one list that every query visits. The wrapping keeps any stretch of the world
// smaller than the torus free of shared buckets, and buckets keep their capacity (one that must
// grow takes room for a busy cell at once), so a world that moves on (a long climb) reuses the
// same buckets the same way and allocates nothing once warmed up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider_shape.h"

namespace engine {

class SpatialHash {
  public:
    struct CellRange {
        int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive; empty when x1 < x0
        bool Empty() const { return x1 < x0 || z1 < z0; }
        int64_t CellCount() const {
            return Empty() ? 0 : (int64_t{x1} - x0 + 1) * (int64_t{z1} - z0 + 1);
        }
        bool operator==(const CellRange&) const = default;
    };
    static constexpr int64_t kMaxCellsPerItem = 64;

    explicit SpatialHash(float cellSize = 2.f);

    float cellSize() const { return cellSize_; }
    // Changes the cell size and re-files every item.
    void SetCellSize(float cellSize);

    // The cells covered by `b`; empty for bounds that are not finite.
    CellRange RangeOf(const Bounds& b) const;

    // Files item `id` under `range`, replacing where it was filed before.
    void Set(uint32_t id, const CellRange& range);
    void Remove(uint32_t id);
    bool Contains(uint32_t id) const { return id < items_.size() && items_[id].filed; }
    const CellRange& RangeOfItem(uint32_t id) const { return items_[id].range; }

    // Calls fn(id) for every item filed in the buckets of `range` and for every oversized item.
    template <class F>
    void Query(const CellRange& range, F&& fn) const {
        for (uint32_t id : oversized_) fn(id);
        if (range.Empty() || range.CellCount() > kMaxCellsPerItem) return;
        for (int32_t x = range.x0; x <= range.x1; ++x)
            for (int32_t z = range.z0; z <= range.z1; ++z)
                for (uint32_t id : buckets_[Bucket(x, z)]) fn(id);
    }
    bool IsOversized(const CellRange& range) const { return range.CellCount() > kMaxCellsPerItem; }
    std::size_t ItemCount() const { return count_; }

  private:
    struct Item {
        CellRange range;
        bool filed = false;
    };
    uint32_t Bucket(int32_t x, int32_t z) const {
        return (static_cast<uint32_t>(x) & maskX_) |
               ((static_cast<uint32_t>(z) & maskZ_) << shiftZ_);
    }
    // Sets the torus to `buckets` buckets (a power of two), as square as it goes.
    void Shape(std::size_t buckets);
    void File(uint32_t id, const CellRange& range);
    void Unfile(uint32_t id, const CellRange& range);
    void Grow();

    float cellSize_;
    std::vector<std::vector<uint32_t>> buckets_;
    std::vector<uint32_t> oversized_;
    std::vector<Item> items_;
    uint32_t maskX_ = 0, maskZ_ = 0, shiftZ_ = 0;
    std::size_t count_ = 0;
    std::size_t entries_ = 0;  // cell entries filed in buckets
};

}  // namespace engine
