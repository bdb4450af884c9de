/*
 * Keeps item ids in wrapped grid buckets so that overlap candidates can be found by cell. RangeOf
 * turns bounds into cells, Set files an id under them and Remove takes it out. items_ remembers
 * the range each id was filed under, and Unfile walks that same range, so the masks must not
 * change between the two unless everything is filed anew. Grow does that from items_ when cell
 * entries outnumber buckets.
 */
#include "engine/physics/spatial_hash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"

namespace engine {

namespace {
constexpr float kCellLimit = 1e9f;  // cell coordinates stay well inside 32 bits
constexpr std::size_t kInitialBuckets = 1024;
// Room for a busy cell, taken at once by a bucket that must grow.
constexpr std::size_t kBucketRoom = 32;

// Floor, not a plain cast, keeps cells even across zero: with cells of 2, -0.5 falls in cell -1
// instead of 0.
int32_t CellOf(float v, float cellSize) {
    const float c = std::floor(v / cellSize);
    return static_cast<int32_t>(std::clamp(c, -kCellLimit, kCellLimit));
}
}  // namespace

SpatialHash::SpatialHash(float cellSize) : cellSize_(cellSize) {
    // Written as a negation so that NaN is refused too.
    if (!(cellSize > 0))
        throw InvalidOperationError("the spatial hash's cell size must be positive");
    Shape(kInitialBuckets);
}

void SpatialHash::SetCellSize(float cellSize) {
    if (!(cellSize > 0))
        throw InvalidOperationError("the spatial hash's cell size must be positive");
    // Re-filing needs each item's bounds, which the hash does not keep; callers re-Set every item.
    for (uint32_t id = 0; id < items_.size(); ++id)
        if (items_[id].filed) Remove(id);
    cellSize_ = cellSize;
}

SpatialHash::CellRange SpatialHash::RangeOf(const Bounds& b) const {
    const bool finite = std::isfinite(b.min.x) && std::isfinite(b.min.z) &&
                        std::isfinite(b.max.x) && std::isfinite(b.max.z) && b.min.x <= b.max.x &&
                        b.min.z <= b.max.z;
    // The default range is empty: Set still counts such an item as filed, but it sits in no
    // bucket.
    if (!finite) return {};
    return {CellOf(b.min.x, cellSize_), CellOf(b.min.z, cellSize_), CellOf(b.max.x, cellSize_),
            CellOf(b.max.z, cellSize_)};
}

void SpatialHash::Set(uint32_t id, const CellRange& range) {
    if (id >= items_.size()) items_.resize(id + 1);
    Item& item = items_[id];
    if (item.filed) {
        if (item.range == range) return;
        // Must run before item.range is overwritten, as the old range tells which buckets hold the
        // id.
        Unfile(id, item.range);
    } else {
        ++count_;
    }
    item.filed = true;
    item.range = range;
    File(id, range);
    if (entries_ > buckets_.size()) Grow();
}

void SpatialHash::Remove(uint32_t id) {
    if (!Contains(id)) return;
    Unfile(id, items_[id].range);
    items_[id].filed = false;
    --count_;
}

void SpatialHash::File(uint32_t id, const CellRange& range) {
    if (range.Empty()) return;
    if (IsOversized(range)) {
        oversized_.push_back(id);
        return;
    }
    for (int32_t x = range.x0; x <= range.x1; ++x)
        for (int32_t z = range.z0; z <= range.z1; ++z) {
            // As the world moves on, the torus brings each bucket the cells of ever new rooms:
            // grown a step at a time, buckets would go on allocating through a long climb.
            std::vector<uint32_t>& bucket = buckets_[Bucket(x, z)];
            if (bucket.size() == bucket.capacity())
                bucket.reserve(std::max(kBucketRoom, 2 * bucket.size()));
            bucket.push_back(id);
        }
    entries_ += static_cast<std::size_t>(range.CellCount());
}

void SpatialHash::Unfile(uint32_t id, const CellRange& range) {
    auto eraseOne = [id](std::vector<uint32_t>& v) {
        auto it = std::find(v.begin(), v.end(), id);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    };
    if (range.Empty()) return;
    if (IsOversized(range)) {
        eraseOne(oversized_);
        return;
    }
    // One entry goes per cell, matching File. A long range can wrap onto the same bucket twice (x
    // 0 and 32 when the torus is 32 wide), and each pass removes one copy.
    for (int32_t x = range.x0; x <= range.x1; ++x)
        for (int32_t z = range.z0; z <= range.z1; ++z) eraseOne(buckets_[Bucket(x, z)]);
    entries_ -= static_cast<std::size_t>(range.CellCount());
}

void SpatialHash::Shape(std::size_t buckets) {
    uint32_t bits = 0;
    while ((std::size_t{1} << bits) < buckets) ++bits;
    // An odd bit goes to x: 2048 buckets give 11 bits, so 6 for x (64 wide) and 5 for z (32 deep).
    shiftZ_ = (bits + 1) / 2;
    maskX_ = (1u << shiftZ_) - 1;
    maskZ_ = (1u << (bits - shiftZ_)) - 1;
    buckets_.assign(std::size_t{1} << bits, {});
}

void SpatialHash::Grow() {
    std::size_t n = buckets_.size();
    while (n < entries_ * 2) n *= 2;
    // With 1024 buckets and 1025 entries, n doubles to 4096. Shape empties the buckets, so the
    // oversized list and the entry count are reset as well before File fills them again.
    Shape(n);
    oversized_.clear();
    entries_ = 0;
    for (uint32_t id = 0; id < items_.size(); ++id)
        if (items_[id].filed) File(id, items_[id].range);
}

}  // namespace engine
