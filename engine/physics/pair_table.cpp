/*
 * Stores values by pair key in two parallel arrays, probing forward from a key's home slot until
 * the key or an empty slot turns up. Set keeps the table at most half full, so a probe always
 * reaches an empty slot. Set and Erase can move entries, so a pointer from Find must not be kept
 * across them.
 */
#include "engine/physics/pair_table.h"

namespace engine {

uint32_t* PairTable::Find(uint64_t key) {
    if (keys_.empty()) return nullptr;
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
        if (keys_[i] == key) return &values_[i];
        if (keys_[i] == 0) return nullptr;
    }
}

void PairTable::Set(uint64_t key, uint32_t value) {
    // 256 slots hold 128 entries; a Set at that count doubles the table first.
    if ((count_ + 1) * 2 > keys_.size()) Grow();
    for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
        if (keys_[i] == key) {
            values_[i] = value;
            return;
        }
        if (keys_[i] == 0) {
            keys_[i] = key;
            values_[i] = value;
            ++count_;
            return;
        }
    }
}

bool PairTable::Erase(uint64_t key) {
    if (keys_.empty()) return false;
    std::size_t i = Slot(key);
    while (keys_[i] != key) {
        if (keys_[i] == 0) return false;
        i = (i + 1) & mask_;
    }
    // Shift later members of the probe run back into the hole, so lookups never need tombstones.
    std::size_t hole = i;
    // With homes 5, 5, 6 in slots 5, 6, 7, erasing slot 5 moves both followers back one slot, and
    // slot 7 becomes the empty one.
    for (std::size_t j = (i + 1) & mask_; keys_[j] != 0; j = (j + 1) & mask_) {
        const std::size_t home = Slot(keys_[j]);
        // j's entry may move into the hole when its home is not cyclically within (hole, j].
        const bool homeBetween =
            hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!homeBetween) {
            keys_[hole] = keys_[j];
            values_[hole] = values_[j];
            hole = j;
        }
    }
    keys_[hole] = 0;
    --count_;
    return true;
}

void PairTable::Clear() {
    for (auto& k : keys_) k = 0;
    count_ = 0;
}

void PairTable::Grow() {
    std::vector<uint64_t> oldKeys = std::move(keys_);
    std::vector<uint32_t> oldValues = std::move(values_);
    // The size stays a power of two, which masking with n - 1 relies on.
    const std::size_t n = oldKeys.empty() ? 256 : oldKeys.size() * 2;
    keys_.assign(n, 0);
    values_.assign(n, 0);
    mask_ = n - 1;
    count_ = 0;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        if (oldKeys[i] != 0) Set(oldKeys[i], oldValues[i]);
}

}  // namespace engine
