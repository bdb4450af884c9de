/*
 * Keeps one process-wide list of layer names, where a name's position is its drawing order and
 * "Default" stays at 0.
 */
#include "engine/render/sorting_layers.h"

namespace engine {

namespace {
std::vector<std::string>& Storage() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

int SortingLayers::Index(std::string_view name) {
    const auto& n = Storage();
    for (std::size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return 0;
}

bool SortingLayers::Exists(std::string_view name) {
    for (const auto& s : Storage())
        if (s == name) return true;
    return false;
}

// Replaces the earlier list: {"Back", "Default", "UI"} gives Default 0, Back 1, UI 2. Another name
// given twice stays twice, and Index finds the first.
void SortingLayers::Set(std::vector<std::string> names) {
    auto& n = Storage();
    n.assign(1, "Default");
    for (auto& s : names)
        if (s != "Default") n.push_back(std::move(s));
}

const std::vector<std::string>& SortingLayers::Names() {
    return Storage();
}

}  // namespace engine
