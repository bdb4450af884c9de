// Sorting layers: the named bands that canvases are drawn in, lowest first. "Default" is always
// the first; the project may name more (assets/project.json "sortingLayers").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
  public:
    // The layer's place in the drawing order; an unknown name (or an empty one) is "Default", 0.
    static int Index(std::string_view name);
    static bool Exists(std::string_view name);
    // Names after "Default", in drawing order.
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
