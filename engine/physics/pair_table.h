// PairTable: an open-addressing map from a pair of ids to a small value, used for the contact
// set. Linear probing with backward-shift deletion keeps it free of tombstones, and it only
// allocates when it grows, so steady play adds and removes contacts without touching the heap.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class PairTable {
  public:
    static uint64_t Key(uint32_t a, uint32_t b) {
        if (a > b) {
            const uint32_t t = a;
            a = b;
            b = t;
        }
        return (uint64_t{a} + 1) << 32 | (uint64_t{b} + 1);
    }

    // The value stored for key, or null.
    uint32_t* Find(uint64_t key);
    const uint32_t* Find(uint64_t key) const { return const_cast<PairTable*>(this)->Find(key); }
    // Stores or replaces the value for key.
    void Set(uint64_t key, uint32_t value);
    bool Erase(uint64_t key);
    std::size_t size() const { return count_; }
    void Clear();

  private:
    std::size_t Slot(uint64_t key) const {
        uint64_t h = key * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & mask_;
    }
    void Grow();

    std::vector<uint64_t> keys_;  // 0 marks an empty slot
    std::vector<uint32_t> values_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

}  // namespace engine
