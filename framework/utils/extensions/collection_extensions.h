// Random picks and shuffles over collections, drawn from the running engine's random source.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/math/vec.h"

namespace corvant::plinth::utils::extensions {

class CollectionExtensions {
  public:
    // An element at a uniformly drawn index; an empty collection is an error.
    template <class C>
    static const auto& RandomItem(const C& options) {
        if (options.empty())
            throw engine::InvalidOperationError("RandomItem of an empty collection");
        const auto n = static_cast<int32_t>(options.size());
        return *std::next(std::begin(options), engine::Random::Range(0, n));
    }

    // A shuffled copy (Fisher-Yates from the end).
    template <class T>
    static std::vector<T> Shuffled(const std::vector<T>& me) {
        std::vector<T> copy = me;
        for (auto n = static_cast<int32_t>(copy.size()); n > 1;) {
            const int32_t k = engine::Random::Range(0, n);
            --n;
            Switch(copy, static_cast<std::size_t>(n), static_cast<std::size_t>(k));
        }
        return copy;
    }

    template <class T>
    static void Switch(std::vector<T>& me, std::size_t i, std::size_t j) {
        using std::swap;
        swap(me.at(i), me.at(j));
    }

    // Each element mapped to the element at its index in a shuffled copy.
    template <class T>
    static std::unordered_map<T, T> GetReassignment(const std::vector<T>& options) {
        std::vector<T> shuffled = Shuffled(options);
        std::unordered_map<T, T> out;
        for (std::size_t i = 0; i < options.size(); ++i) out.emplace(options[i], shuffled[i]);
        return out;
    }

    // A uniformly drawn cell (row, column) of a rectangular two-dimensional array.
    template <class T>
    static engine::Vec2Int RandomIndex(const std::vector<std::vector<T>>& matrix) {
        if (matrix.empty() || matrix.front().empty())
            throw engine::InvalidOperationError("RandomIndex of an empty matrix");
        return {engine::Random::Range(0, static_cast<int32_t>(matrix.size())),
                engine::Random::Range(0, static_cast<int32_t>(matrix.front().size()))};
    }

    // The element at a cell (row, column), or null outside the array.
    template <class T>
    static const T* ElementAt(const std::vector<std::vector<T>>& matrix, engine::Vec2Int index) {
        if (index.x < 0 || index.y < 0 || static_cast<std::size_t>(index.x) >= matrix.size())
            return nullptr;
        const auto& row = matrix[static_cast<std::size_t>(index.x)];
        if (static_cast<std::size_t>(index.y) >= row.size()) return nullptr;
        return &row[static_cast<std::size_t>(index.y)];
    }
};

}  // namespace corvant::plinth::utils::extensions
