// SelectableArray<T>: a fixed list of options with one selected index that steps forwards and
// backwards, either wrapping around at the ends (Cycle) or stopping there (Clamp), and tells its
// listeners which option was left and which was chosen whenever the selection moves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/event.h"

namespace corvant::plinth::utils {

template <class T>
class SelectableArray {
  public:
    enum class CycleMode : int32_t { Cycle = 0, Clamp = 1 };
    using SelectionEvent = engine::Event<const T&>;

    // An empty list has nothing to select, and the starting index must name an option.
    SelectableArray(std::vector<T> options, int32_t startingIndex, CycleMode cycleMode)
        : options_(std::move(options)), selectionIndex_(startingIndex), cycleMode_(cycleMode) {
        if (options_.empty())
            throw engine::OutOfRangeError("SelectableArray needs at least one option");
        CheckIndex(startingIndex);
    }

    const T& operator[](int32_t i) const {
        CheckIndex(i);
        return options_[static_cast<std::size_t>(i)];
    }
    int32_t Length() const { return static_cast<int32_t>(options_.size()); }
    int32_t SelectionIndex() const { return selectionIndex_; }
    // Moving the selection stores the index first, then tells Deselected the old option and
    // Selected the new one; selecting the current index again does nothing.
    void SetSelectionIndex(int32_t value) {
        CheckIndex(value);
        if (value == selectionIndex_) return;
        const int32_t old = selectionIndex_;
        selectionIndex_ = value;
        Deselected(options_[static_cast<std::size_t>(old)]);
        Selected(options_[static_cast<std::size_t>(value)]);
    }
    const T& Selection() const { return options_[static_cast<std::size_t>(selectionIndex_)]; }
    CycleMode cycleMode() const { return cycleMode_; }

    void AdvanceIndex() {
        if (cycleMode_ == CycleMode::Clamp)
            SetSelectionIndex(std::min(selectionIndex_ + 1, Length() - 1));
        else
            SetSelectionIndex((selectionIndex_ + 1) % Length());
    }
    void ReturnIndex() {
        if (cycleMode_ == CycleMode::Clamp) {
            SetSelectionIndex(std::max(selectionIndex_ - 1, 0));
        } else {
            const int32_t previous = (selectionIndex_ - 1) % Length();
            SetSelectionIndex(previous < 0 ? Length() - 1 : previous);
        }
    }

    std::span<const T> AsEnumerable() const { return options_; }

    SelectionEvent Selected;
    SelectionEvent Deselected;

  private:
    void CheckIndex(int32_t i) const {
        if (i < 0 || i >= Length())
            throw engine::OutOfRangeError("SelectableArray index " + std::to_string(i) +
                                          " is outside 0.." + std::to_string(Length() - 1));
    }

    std::vector<T> options_;
    int32_t selectionIndex_;
    CycleMode cycleMode_;
};

}  // namespace corvant::plinth::utils
