// WeightedRandom: picks one of several values with chances proportional to their weights. The
// roll is drawn from [0, 1) with the running engine's random source, so seeded runs repeat.
// Values of weight 0 are never chosen; with no entry of positive weight the default comes back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/random.h"

namespace corvant::plinth::utils {

template <class T>
class WeightedRandom {
  public:
    struct Entry {
        float accumulatedChance;
        float baseChance;
        T value;
    };

    WeightedRandom() = default;
    // `weights` in the order the entries are walked; a negative weight is an error.
    explicit WeightedRandom(const std::vector<std::pair<T, float>>& weights, T defaultResult = T{})
        : defaultResult_(std::move(defaultResult)) {
        float sum = 0;
        for (const auto& [value, weight] : weights) {
            if (!(weight >= 0))
                throw engine::InvalidOperationError("WeightedRandom: weights cannot be negative");
            sum += weight;
        }
        float running = 0;
        std::size_t lastPositive = weights.size();
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const float base = sum > 0 ? weights[i].second / sum : 0.f;
            running += base;
            entries_.push_back({running, base, weights[i].first});
            if (weights[i].second > 0) lastPositive = i;
        }
        // No gap at the top from rounding: the last value that can be chosen answers up to 1.
        for (std::size_t i = lastPositive; i < entries_.size(); ++i)
            entries_[i].accumulatedChance = 1.f;
    }

    T GetRandom() const { return ValueForRoll(engine::Random::Value()); }
    std::vector<T> GetRandoms(int count) const {
        std::vector<T> out;
        for (int i = 0; i < count; ++i) out.push_back(GetRandom());
        return out;
    }
    // The value a given roll in [0, 1) selects.
    T ValueForRoll(float roll) const {
        for (const Entry& e : entries_)
            if (e.baseChance > 0 && e.accumulatedChance > roll) return e.value;
        return defaultResult_;
    }

    std::vector<T> AllValues() const {
        std::vector<T> out;
        for (const Entry& e : entries_) out.push_back(e.value);
        return out;
    }
    std::vector<T> NonZeroChanceValues() const {
        std::vector<T> out;
        for (const Entry& e : entries_)
            if (e.baseChance > 0) out.push_back(e.value);
        return out;
    }
    int AvailableItemsCount() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& entries() const { return entries_; }
    const T& DefaultResult() const { return defaultResult_; }

  private:
    std::vector<Entry> entries_;
    T defaultResult_{};
};

}  // namespace corvant::plinth::utils
