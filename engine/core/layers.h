// Layer names (0-31) and tags of the project, set from assets/project.json at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
  public:
    // The layer's index, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5
    // "UI".
    static void Reset();
    static uint32_t Mask(std::initializer_list<std::string_view> names);

  private:
    static std::array<std::string, 32>& Names();
};

}  // namespace engine
