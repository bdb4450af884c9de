// SelectByFlags<T>: picks one value out of several by flags. Option i is selected while its
// listener (over flags[i], inverted invertedFlags[i]) is raised; the first selected option wins,
// and with none the default holds. ValueChanged(previous, current) reports each change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/event.h"
#include "framework/services/flags/internal/flag_listener.h"

namespace corvant::plinth::services::flags::flag_listeners {

template <class T>
class SelectByFlags {
  public:
    using ChangeFunction = engine::Event<const T&, const T&>;

    struct Entry {
        std::unique_ptr<internal::FlagListener> listener;
        T value;
    };

    SelectByFlags(std::vector<T> options, const std::vector<std::vector<std::string>>& flags,
                  const std::vector<std::vector<std::string>>& invertedFlags, T defaultValue)
        : defaultValue_(std::move(defaultValue)) {
        if (flags.size() != options.size() || invertedFlags.size() != options.size())
            throw engine::InvalidOperationError(
                "SelectByFlags needs one flag list and one inverted flag list per option");
        entries_.reserve(options.size());
        for (std::size_t i = 0; i < options.size(); ++i) {
            auto update = [this] { UpdateSelection(); };
            entries_.push_back({std::make_unique<internal::FlagListener>(
                                    update, update, flags[i], invertedFlags[i], true, false),
                                std::move(options[i])});
        }
        UpdateSelection();
    }
    ~SelectByFlags() { Dispose(); }
    SelectByFlags(const SelectByFlags&) = delete;
    SelectByFlags& operator=(const SelectByFlags&) = delete;

    const T& ActiveValue() const { return activeValue_; }
    // A value equal to the current one changes nothing; otherwise subscribers hear the change.
    void SetActiveValue(T value) {
        if (value == activeValue_) return;
        T previous = std::exchange(activeValue_, std::move(value));
        if (!ValueChanged.Empty()) ValueChanged.Invoke(previous, activeValue_);
    }
    const T& defaultValue() const { return defaultValue_; }
    const std::vector<Entry>& entries() const { return entries_; }

    ChangeFunction ValueChanged;

    void Dispose() {
        for (Entry& e : entries_)
            if (e.listener) e.listener->Dispose();
    }

  private:
    void UpdateSelection() {
        for (const Entry& e : entries_)
            if (e.listener->IsRaised()) {
                SetActiveValue(e.value);
                return;
            }
        SetActiveValue(defaultValue_);
    }

    T activeValue_{};
    T defaultValue_;
    std::vector<Entry> entries_;
};

}  // namespace corvant::plinth::services::flags::flag_listeners
